# Sourced by the scripts that install packages. apt_get runs apt-get (through sudo when not root)
# and, while another package manager holds apt's or dpkg's lock (unattended upgrades, a
# software centre, another apt-get), waits for it instead of failing at once. It gives up after
# QUILLANE_APT_WAIT seconds (default 1800) with apt's own message.
apt_get() {
  local - # the caller's shell options come back on return
  set +e
  local limit=${QUILLANE_APT_WAIT:-1800} waited=0 status told= errors out
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  errors=$(mktemp)
  while :; do
    # apt waits for dpkg's lock itself; the lists' lock (apt-get update) is waited for here.
    # Its messages are shown as they come and kept to be read.
    exec {out}>&1
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout="$((limit - waited))" "$@" 2>&1 >&"$out" |
      tee "$errors" >&2
    status=${PIPESTATUS[0]}
    exec {out}>&-
    if [ "$status" -ne 0 ] && [ "$waited" -lt "$limit" ] &&
      grep -qE 'Could not get lock|Unable to lock|Unable to acquire the dpkg' "$errors"; then
      if [ -z "$told" ]; then
        echo "Waiting for another package manager to finish ($(grep -m1 -o 'held by process.*' "$errors" || echo 'apt is busy'))..." >&2
        told=1
      fi
      sleep 2
      waited=$((waited + 2))
      continue
    fi
    rm -f "$errors"
    return "$status"
  done
}
