#!/usr/bin/env bash
# Builds the Debian package quillane_VERSION_ARCH.deb from the files git tracks in this checkout,
# installing what the build needs (apt), and checks it with lintian.
#   scripts/package.sh [-o FOLDER] [-j JOBS]
# The package lands in FOLDER (default build-package/), which also holds the copy it is built
# from (FOLDER/source), so the checkout itself stays as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-package
jobs=$(nproc)
while getopts "o:j:h" opt; do
  case "$opt" in
    o) out=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done

# apt_get waits while another package manager holds apt's lock instead of failing at once.
source scripts/apt_wait.sh
apt_install() {
  apt_get install -y -q --no-install-recommends "$@"
}
# The packaging tools, then the build dependencies debian/control names.
tools=(build-essential dpkg-dev debhelper lintian)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=
if ((${#missing[@]})); then
  apt_get update -q
  updated=1
  apt_install "${missing[@]}"
fi
if ! dpkg-checkbuilddeps -B >/dev/null 2>&1; then
  [ -n "$updated" ] || apt_get update -q
  apt_get build-dep -y -q --no-install-recommends ./
fi

# The package's version is the program's.
version=$(sed -n 's/^project(Quillane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
changelog_version=$(dpkg-parsechangelog -S Version)
if [ "$version" != "$changelog_version" ]; then
  echo "debian/changelog is at $changelog_version but CMakeLists.txt at $version:" \
    "add an entry (dch -v $version)" >&2
  exit 1
fi
arch=$(dpkg-architecture -q DEB_HOST_ARCH)

# A clean copy of the tracked files, as a fresh clone has them.
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "$out/source"
mkdir "$out/source"
if git rev-parse --git-dir >/dev/null 2>&1; then
  git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$out/source"
else
  tar --exclude='./build*' --exclude='./.git' -cf - . | tar -xf - -C "$out/source"
fi
rm -f "$out"/quillane_"$version"_*.deb "$out"/quillane_"$version"_*.buildinfo \
  "$out"/quillane_"$version"_*.changes

# Tests are not run here: they need a display and the web engine (scripts/test.sh runs them).
(cd "$out/source" &&
  DEB_BUILD_OPTIONS="nocheck noautodbgsym parallel=$jobs" dpkg-buildpackage -b -us -uc)

deb="$out/quillane_${version}_${arch}.deb"
echo "== lintian $deb"
lintian --info --fail-on error "$deb"
# Debian's hardening flags reach every program: lintian's notes (-I) name none without them.
if lintian -I "$deb" 2>/dev/null | grep -E '^[EWI]: quillane: hardening-'; then
  echo "a program of the package is built without Debian's hardening flags" >&2
  exit 1
fi
echo "Built $deb"
