#!/usr/bin/env bash
# Tries the README's two commands on Debian 13 (trixie) from this machine: makes (or reuses) a
# minimal Debian 13 root with debootstrap, binds what a build needs (/proc, /sys, /dev, /dev/pts),
# clones this checkout's HEAD into it afresh, and there runs `bash scripts/test.sh`, then
# `bash scripts/run.sh` with no display (which must say so and stop), and prints the result.
# Not part of .ci/run. Needs root.
#   ZELCOR_TRIXIE_ROOT  the root's folder (default /var/tmp/zelcor-trixie; kept between runs)
#   ZELCOR_TRIXIE_MIRROR the Debian mirror (default: the one this machine's apt uses, below)
#   ZELCOR_TRIXIE_STEP  "test" (default: both), "run", or "build" (only the build with warnings
#                       as errors, to see what the compilers and Qt of that release say)
#   ZELCOR_JOBS         passed on to the build in the root (default there: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
checkout="$(pwd)"
root="${ZELCOR_TRIXIE_ROOT:-/var/tmp/zelcor-trixie}"
step="${ZELCOR_TRIXIE_STEP:-all}"
[ "$(id -u)" -eq 0 ] || { echo "debian13.sh needs root (debootstrap, chroot, mounts)" >&2; exit 2; }

# The Debian mirror this machine's apt takes its packages from: the first "deb" source of a Debian
# release (its security, updates and backports archives aside) in apt's source lists, in the order
# apt reads them (the main list, then the parts folder's *.list and *.sources by name), in the
# one-line form or the deb822 form ("Types:", "URIs:", "Suites:", "Enabled:"). Prints nothing
# when there is none.
apt_mirror() {
  local list=/etc/apt/sources.list parts=/etc/apt/sources.list.d codename=""
  if command -v apt-config >/dev/null 2>&1; then
    eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
  fi
  parts="${parts%/}"
  # shellcheck disable=SC1091
  codename="$(. /etc/os-release 2>/dev/null && [ "${ID:-}" = debian ] && echo "${VERSION_CODENAME:-}")" || true
  local files=()
  [ -f "$list" ] && files+=("$list")
  local f
  for f in "$parts"/*; do
    case "$f" in *.list | *.sources) [ -f "$f" ] && files+=("$f") ;; esac
  done
  [ "${#files[@]}" -gt 0 ] || return 0
  awk -v codename="$codename" '
    function release(suite) {
      if (suite ~ /-(security|updates|backports|proposed-updates)$/ || suite ~ /\//) return 0
      if (codename != "" && suite == codename) return 1
      return suite ~ /^(stable|testing|unstable|sid|oldstable|oldoldstable|buster|bullseye|bookworm|trixie|forky|duke)$/
    }
    function usable(uri) { return uri ~ /^(https?|ftp|file):/ }
    function offer(uri, suite) {
      if (found == "" && usable(uri) && release(suite)) { sub(/\/+$/, "", uri); found = uri }
    }
    # One deb822 paragraph: its first URI when it is an enabled "deb" source of a release.
    function paragraph(   n, u, s, i, j) {
      if (tolower(enabled) != "no" && (" " types_ " ") ~ / deb /) {
        n = split(uris, u, " "); split(suites, s, " ")
        for (i = 1; i <= n; i++) for (j in s) offer(u[i], s[j])
      }
      types_ = uris = suites = enabled = field = ""
    }
    FNR == 1 { if (deb822) paragraph(); deb822 = FILENAME ~ /\.sources$/ }
    deb822 {
      if ($0 ~ /^[ \t]*#/) next
      if ($0 ~ /^[ \t]*$/) { paragraph(); next }
      if ($0 ~ /^[ \t]/) { value = $0 } else { field = tolower($0); sub(/:.*/, "", field); value = $0; sub(/^[^:]*:/, "", value) }
      gsub(/[ \t]+/, " ", value)
      if (field == "types") types_ = types_ " " value
      else if (field == "uris") uris = uris " " value
      else if (field == "suites") suites = suites " " value
      else if (field == "enabled") { enabled = value; gsub(/ /, "", enabled) }
      next
    }
    {
      sub(/#.*/, "")
      if ($1 != "deb") next
      i = 2
      if ($i ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
      offer($i, $(i + 1))
    }
    END { if (deb822) paragraph(); if (found != "") print found }
  ' "${files[@]}"
}
if [ -n "${ZELCOR_TRIXIE_MIRROR:-}" ]; then
  mirror="$ZELCOR_TRIXIE_MIRROR"
  echo "Debian mirror: $mirror (ZELCOR_TRIXIE_MIRROR)"
elif mirror="$(apt_mirror)" && [ -n "$mirror" ]; then
  echo "Debian mirror: $mirror (this machine's apt sources)"
else
  mirror=http://deb.debian.org/debian
  echo "Debian mirror: $mirror (no Debian release found in this machine's apt sources; the Debian project's own)"
fi

if ! command -v debootstrap >/dev/null 2>&1; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends debootstrap
fi
if [ ! -f "$root/etc/debian_version" ] || [ ! -x "$root/usr/bin/apt-get" ]; then
  echo "Making a Debian 13 root in $root"
  rm -rf "$root"
  mkdir -p "$root"
  debootstrap --variant=minbase trixie "$root" "$mirror"
fi
echo "Root: Debian $(cat "$root/etc/debian_version")"

mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[$i]}" 2>/dev/null || true
  done
}
trap cleanup EXIT
bind_all() {
  for d in /dev /dev/pts; do
    mkdir -p "$root$d"
    mountpoint -q "$root$d" || { mount --bind "$d" "$root$d"; mounted+=("$root$d"); }
  done
  mkdir -p "$root/proc" "$root/sys"
  mountpoint -q "$root/proc" || { mount -t proc proc "$root/proc"; mounted+=("$root/proc"); }
  mountpoint -q "$root/sys" || { mount --bind /sys "$root/sys"; mounted+=("$root/sys"); }
}
bind_all
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

# A fresh clone of what is committed, as a new user would have it.
rm -rf "$root/work/zelcor"
mkdir -p "$root/work"
git clone --quiet --no-hardlinks "$checkout" "$root/work/zelcor"
echo "Cloned $(git -C "$root/work/zelcor" log -1 --format='%h %s')"

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${ZELCOR_JOBS:+ZELCOR_JOBS="$ZELCOR_JOBS"} \
    bash -c "cd /work/zelcor && $1"
}

result=0
case "$step" in
  build)
    in_root "bash scripts/deps.sh && bash scripts/build.sh -DZELCOR_WERROR=ON" || result=$?
    ;;
  *)
    if [ "$step" != run ]; then
      start=$(date +%s)
      if in_root "bash scripts/test.sh"; then
        echo "Debian 13: bash scripts/test.sh passed in $(( $(date +%s) - start )) s"
      else
        result=$?
        echo "Debian 13: bash scripts/test.sh FAILED (status $result)"
      fi
    fi
    if [ "$step" != test ]; then
      # No display in the root: the program must be built, say it needs one, and stop.
      out=$(in_root "bash scripts/run.sh" 2>&1) && run=0 || run=$?
      printf '%s\n' "$out" | tail -n 3
      if [ "$run" -ne 0 ] && printf '%s' "$out" | grep -q "needs a graphical session"; then
        echo "Debian 13: bash scripts/run.sh built the program, which asked for a display"
      else
        echo "Debian 13: bash scripts/run.sh FAILED (status $run)"
        result=1
      fi
    fi
    ;;
esac
exit "$result"
