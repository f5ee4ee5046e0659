#!/usr/bin/env bash
# Checks a desktop entry with desktop-file-validate and manual pages (plain
# or gzipped) with man: any error, or any warning of man or groff, fails.
#
#   check_docs.sh DESKTOP_FILE PAGE...
set -euo pipefail
desktop="$1"
shift
status=0
if out="$(desktop-file-validate "$desktop" 2>&1)"; then
  echo "ok   $desktop${out:+ ($out)}"
else
  echo "FAIL $desktop: $out"
  status=1
fi
for page in "$@"; do
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)" || true
  if [ -z "$warnings" ] && LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q .; then
    echo "ok   $page"
  else
    echo "FAIL $page: ${warnings:-renders nothing}"
    status=1
  fi
done
exit $status
