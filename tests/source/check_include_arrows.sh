#!/usr/bin/env bash
# The include lines keep the layers apart: a feature folder reaches the application only through
# the forms' headers, and the platform layer includes nothing above it but the value names.
set -euo pipefail
src=$1
status=0

# "file: included header" for every quoted include of the given folders.
includes() {
  grep -rHoE '^#include "[^"]+"' "$@" --include='*.cpp' --include='*.h' |
    sed -E 's|^'"$src"'/||; s|:#include "(.*)"$|: \1|'
}

cd "$src/.."
src=$(basename "$src")
features=()
for folder in settings options favourites timer system tools; do
  features+=("$src/$folder")
done

wrong=$(includes "${features[@]}" | grep -E ': app/' |
  grep -vE ': app/(main_window|open_forms)\.h$' || true)
if [ -n "$wrong" ]; then
  echo "A feature includes the application beyond the forms' headers:"
  echo "$wrong"
  status=1
fi

wrong=$(includes "$src/platform" | grep -vE ': platform/' |
  grep -vE ': settings/value_names\.h$' || true)
if [ -n "$wrong" ]; then
  echo "The platform layer includes from above it:"
  echo "$wrong"
  status=1
fi
exit $status
