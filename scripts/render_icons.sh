#!/usr/bin/env bash
# Renders the program's icon, data/icons/quillane.svg, into the PNG sizes of the hicolor theme
# (data/icons/hicolor/NxN/apps/quillane.png). Run after editing the SVG and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")/.."
svg=data/icons/quillane.svg
for size in 16 22 24 32 48 64 128 256; do
  out="data/icons/hicolor/${size}x${size}/apps/quillane.png"
  mkdir -p "$(dirname "$out")"
  if command -v rsvg-convert >/dev/null; then
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$out"
  else
    convert -background none -density 384 "$svg" -resize "${size}x${size}" "$out"
  fi
done
# The help pages show the icon in their heading.
cp data/icons/hicolor/48x48/apps/quillane.png data/help/quillane.png
