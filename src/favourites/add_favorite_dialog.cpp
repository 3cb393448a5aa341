#include "favourites/add_favorite_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "favourites/shortcut_file.h"
#include "platform/desktop.h"

namespace quillane {

AddFavoriteDialog::AddFavoriteDialog(platform::Desktop& desktop, const QString& title,
                                     const QString& address, const QString& folder, QWidget* parent)
    : QDialog(parent), desktop_(desktop) {
    setObjectName(QStringLiteral("AddFavorite"));
    setWindowTitle(tr("Add Favorite"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);

    txtName = new QLineEdit(title, this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setAccessibleName(tr("Name"));
    txtAddress = new QLineEdit(address, this);
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    txtAddress->setAccessibleName(tr("Address"));
    txtFolder = new QLineEdit(QDir::toNativeSeparators(folder), this);
    txtFolder->setObjectName(QStringLiteral("txtFolder"));
    txtFolder->setAccessibleName(tr("Create in"));
    cmdBrowse = new QPushButton(tr("&Browse..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setAutoDefault(false);

    auto* form = new QFormLayout;
    auto* nameLabel = new QLabel(tr("&Name:"), this);
    nameLabel->setBuddy(txtName);
    form->addRow(nameLabel, txtName);
    auto* addressLabel = new QLabel(tr("A&ddress:"), this);
    addressLabel->setBuddy(txtAddress);
    form->addRow(addressLabel, txtAddress);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(txtFolder, 1);
    folderRow->addWidget(cmdBrowse);
    auto* folderLabel = new QLabel(tr("Create &in:"), this);
    folderLabel->setBuddy(txtFolder);
    form->addRow(folderLabel, folderRow);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Add"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("&Cancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(qMax(sizeHint().width(), 440), sizeHint().height());

    connect(buttons, &QDialogButtonBox::accepted, this, &AddFavoriteDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &AddFavoriteDialog::reject);
    connect(cmdBrowse, &QPushButton::clicked, this, &AddFavoriteDialog::on_cmdBrowse_Click);
    // A favourite needs a name and a folder.
    const auto updateOk = [this] {
        buttons->button(QDialogButtonBox::Ok)
            ->setEnabled(!txtName->text().trimmed().isEmpty() &&
                         !txtFolder->text().trimmed().isEmpty());
    };
    connect(txtName, &QLineEdit::textChanged, this, updateOk);
    connect(txtFolder, &QLineEdit::textChanged, this, updateOk);
    updateOk();
    txtName->selectAll();
    txtName->setFocus(Qt::OtherFocusReason);
}

void AddFavoriteDialog::on_cmdBrowse_Click() {
    const QString picked = desktop_.BrowseForFolder(this, tr("Choose the folder for the favourite"),
                                                    QDir::fromNativeSeparators(txtFolder->text()));
    if (!picked.isEmpty()) {
        txtFolder->setText(QDir::toNativeSeparators(picked));
    }
}

void AddFavoriteDialog::accept() {
    platform::Desktop& desktop = desktop_;
    const QString title = windowTitle();
    const QString folder = QDir::fromNativeSeparators(txtFolder->text().trimmed());
    if (txtName->text().trimmed().isEmpty() || folder.isEmpty()) {
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        desktop.MsgBox(tr("The folder %1 does not exist.").arg(txtFolder->text()), title,
                       platform::MsgButtons::Ok, platform::MsgIcon::Warning, this);
        txtFolder->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString name =
        ShortcutFileName(txtName->text(), txtAddress->text(), desktop.MaxFileNameBytes(folder));
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo::exists(path) &&
        desktop.MsgBox(tr("\"%1\" already exists in %2.\nDo you want to replace it?")
                           .arg(name, txtFolder->text()),
                       title, platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                       this) != platform::MsgResult::Yes) {
        txtName->setFocus(Qt::OtherFocusReason);
        return;
    }
    QString error;
    if (!WriteShortcutFile(path, txtAddress->text(), &error)) {
        desktop.MsgBox(tr("The favourite could not be saved as \"%1\".\n\n%2").arg(name, error),
                       title, platform::MsgButtons::Ok, platform::MsgIcon::Warning, this);
        return;
    }
    QDialog::accept();
}

}  // namespace quillane
