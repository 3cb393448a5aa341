#pragma once

#include <QRectF>

namespace quillane {

// Where a pop-up opened in the Normal state goes, in twips: the screen less a margin of 800
// across and 1500 down, centred.
inline QRectF NormalPopUpGeometry(double screenWidth, double screenHeight) {
    const double width = screenWidth - 800;
    const double height = screenHeight - 1500;
    return {(screenWidth - width) / 2, (screenHeight - height) / 2, width, height};
}

}  // namespace quillane
