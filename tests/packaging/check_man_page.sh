#!/usr/bin/env bash
# The manual page formats without a single warning (what lintian checks in the package).
set -euo pipefail
page=$1
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "$warnings"
  exit 1
fi
# Its synopsis names the command line the program takes. (The page is formatted whole first: a
# grep -q that stops reading early would break the pipe under pipefail.)
text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
grep -q 'quillane \[OPTION\]\.\.\. \[ADDRESS|FILE\]\.\.\.' <<<"$text" || { echo "no synopsis"; exit 1; }
