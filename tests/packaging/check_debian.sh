#!/usr/bin/env bash
# The Debian package's control files parse, and the package's version is the program's.
set -euo pipefail
top=$1
version=$2
cd "$top"
perl -MDpkg::Control::Info -e 'my $c = Dpkg::Control::Info->new("debian/control");
  die "no binary package\n" unless $c->get_pkg_by_name("quillane");'
changelog=$(dpkg-parsechangelog -l debian/changelog -S Version)
if [ "$changelog" != "$version" ]; then
  echo "debian/changelog is at $changelog, the program at $version"
  exit 1
fi
sh -n debian/quillane.postinst
sh -n debian/quillane.prerm
[ -x debian/rules ] || { echo "debian/rules is not executable"; exit 1; }
