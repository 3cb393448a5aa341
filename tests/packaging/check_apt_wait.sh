#!/usr/bin/env bash
# The install scripts' apt_get waits while another process holds dpkg's or apt's lock, and then
# does its work, where apt-get alone fails at once. apt runs on private folders: the machine's
# own locks and package lists are never touched.
set -euo pipefail
top=$1
if [ "$(id -u)" -ne 0 ]; then
  echo "apt_get needs root here (it would ask sudo)"
  exit 77
fi
source "$top/scripts/apt_wait.sh"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/etc/sources.list.d" \
  "$work/repo"
: >"$work/status"
: >"$work/repo/Packages"
echo "deb [trusted=yes] file:$work/repo ./" >"$work/etc/sources.list"
private=(-o Dir::State::status="$work/status" -o Dir::State::Lists="$work/lists"
  -o Dir::Cache="$work/cache" -o Dir::Etc::SourceList="$work/etc/sources.list"
  -o Dir::Etc::SourceParts="$work/etc/sources.list.d")

# Another package manager: holds the lock in `file` for `seconds`, as apt and dpkg take it.
hold() {
  rm -f "$work/held"
  python3 -c '
import fcntl, sys, time
lock = open(sys.argv[1], "w")
fcntl.lockf(lock, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(float(sys.argv[3]))' "$1" "$work/held" "$2" &
  while [ ! -e "$work/held" ]; do sleep 0.05; done
}

waits=0
for lock in lock-frontend lock lists/lock; do
  for command in check update; do
    hold "$work/$lock" 3
    # What the scripts did before: apt-get alone, which gives up at once where it needs the lock.
    plain=0
    apt-get -q "${private[@]}" "$command" >"$work/plain.log" 2>&1 || plain=$?
    start=$(date +%s%N)
    apt_get -q "${private[@]}" "$command" >"$work/out.log" 2>"$work/err.log" || {
      echo "apt_get $command failed while another process held $lock:"
      cat "$work/out.log" "$work/err.log"
      exit 1
    }
    took=$((($(date +%s%N) - start) / 1000000))
    wait
    if [ "$plain" -ne 0 ]; then
      if [ "$took" -lt 1500 ]; then
        echo "apt_get $command did not wait for $lock, which apt-get alone fails on (${took} ms)"
        exit 1
      fi
      waits=$((waits + 1))
      echo "$command waited ${took} ms for $lock"
    fi
  done
done
# dpkg's two locks for check, the lists' lock for update, at least.
[ "$waits" -ge 3 ] || { echo "only $waits of the cases needed the lock"; exit 1; }
