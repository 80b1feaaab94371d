#!/usr/bin/env bash
# Builds the Debian package and installs it in a fresh Debian 12 root (debootstrap, chroot):
# `apt install ./quillet_*.deb` with its dependencies, then as a desktop would use it: the
# file types and default application, the menu entry's command opening a design with the
# installed help, `quillet --print` to a PDF; then `apt remove` and a purge leave nothing of
# it behind. Needs root and a Debian mirror (the one apt uses here; when it cannot be reached
# the test says it is skipped, or fails with QUILLET_PACKAGE_TEST_STRICT=1); the first run builds the
# root (a few minutes) and keeps it as a tarball in $QUILLET_PACKAGE_CACHE (default
# build/package-test), so later runs start from that.
#   scripts/package-test.sh [--no-recommends]
# --no-recommends installs the package without its Recommends (and those of its dependencies):
# quicker, as CI runs it, and it shows that the Depends alone run the program.
# QUILLET_BUILD_DIR and QUILLET_JOBS as for the build.
set -euo pipefail
recommends=1
case ${1:-} in
  --no-recommends) recommends=0 ;;
  "") ;;
  *) echo "usage: package-test.sh [--no-recommends]" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLET_BUILD_DIR:-$root/build}
cache=${QUILLET_PACKAGE_CACHE:-$build/package-test}
[[ $(id -u) -eq 0 ]] || { echo "package-test.sh: run as root (debootstrap and chroot)" >&2; exit 2; }

QUILLET_PACKAGE_DEPS=1 "$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
mkdir -p "$cache"
(cd "$cache" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$cache/cpack" >/dev/null)
deb=$(ls "$cache"/cpack/quillet_*.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Depends Recommends

# The fresh root: minbase Debian 12 from the mirror apt uses on this machine.
base=$cache/bookworm-minbase.tar
if [[ ! -f $base ]]; then
  mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
  [[ -z $mirror ]] && mirror=$(awk '$1 == "deb" && $3 ~ /^bookworm$/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
  fresh=$cache/bootstrap
  rm -rf "$fresh"
  echo "debootstrap bookworm into $fresh ${mirror:+from $mirror}"
  start=$SECONDS
  if ! debootstrap --variant=minbase bookworm "$fresh" ${mirror:+"$mirror"} >"$cache/debootstrap.log" 2>&1; then
    tail -5 "$cache/debootstrap.log"
    rm -rf --one-file-system "$fresh"
    # No mirror is no fault of the package: say so, and fail only when asked to insist.
    if grep -qiE 'Failed getting release file|Temporary failure resolving|Could not connect' "$cache/debootstrap.log" \
        && [[ ${QUILLET_PACKAGE_TEST_STRICT:-0} != 1 ]]; then
      echo "package test skipped: the Debian mirror cannot be reached"
      exit 0
    fi
    exit 1
  fi
  tar -C "$fresh" -cf "$base" .
  rm -rf "$fresh"
  echo "debootstrap took $((SECONDS - start)) s"
fi

chroot_dir=$(mktemp -d "$cache/root.XXXXXX")
cleanup() {
  umount "$chroot_dir/proc" 2>/dev/null || true
  # Never into a mount that is still there.
  rm -rf --one-file-system "$chroot_dir"
}
trap cleanup EXIT
tar -C "$chroot_dir" -xf "$base"
mount -t proc proc "$chroot_dir/proc"
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
mkdir -p "$chroot_dir/tmp/test/plugins/generic"
cp "$deb" "$chroot_dir/tmp/test/"
cp "$root/tests/fixtures/designs/showcase.frm" "$root/tests/fixtures/designs/showcase.png" "$chroot_dir/tmp/test/"
cp "$build/tests/install/plugins/generic/libquillet_window_report.so" "$chroot_dir/tmp/test/plugins/generic/"

start=$SECONDS
status=0
chroot "$chroot_dir" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
  DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 RECOMMENDS=$recommends bash -s <<'EOF' || status=$?
set -euo pipefail
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
cd /tmp/test
echo 'Dpkg::Use-Pty "0";' >/etc/apt/apt.conf.d/90no-pty
# Exit status 77: the mirror could not be reached, which is no fault of the package.
apt_or_network() { # LOG COMMAND...
  local log=$1; shift
  "$@" >"$log" 2>&1 && return 0
  tail -5 "$log"
  grep -qE 'Failed to fetch|Temporary failure resolving|Could not connect|Unable to connect' "$log" && exit 77
  exit 1
}
apt_or_network /tmp/apt-update.log apt-get update
# What a desktop has that shows and opens files by their types; then the package alone.
apt_or_network /tmp/apt-desktop.log apt-get install -y --no-install-recommends shared-mime-info \
  desktop-file-utils xdg-utils libfile-mimeinfo-perl
dpkg-query -W -f='${Package}\n' | sort >/tmp/before.txt
options=(); [[ $RECOMMENDS == 1 ]] || options=(--no-install-recommends)
apt_or_network /tmp/apt-install.log apt install -y "${options[@]}" ./quillet_*.deb
pass "apt install ${options[*]} ./$(ls quillet_*.deb) (it brought $(($(dpkg-query -W -f='${Package}\n' | wc -l) - $(wc -l </tmp/before.txt))) packages)"

got=$(xdg-mime query filetype /tmp/test/showcase.frm)
[[ $got == application/x-quillet-design ]] && pass "xdg-mime: $got" || fail "xdg-mime names the design $got"
default=$(xdg-mime query default application/x-quillet-design)
[[ $default == org.quillet.Quillet.desktop ]] && pass "default application: $default" \
  || fail "the design opens with '$default'"
command=$(sed -n 's/^Exec=//p' "/usr/share/applications/$default")
command=${command//%f//tmp/test/showcase.frm}
report=$(QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH=/tmp/test/plugins QT_QPA_GENERIC_PLUGINS=quilletreport \
  QUILLET_REPORT_WHEN="Form Editor (" timeout 60 $command 2>/tmp/stderr.txt || echo "exit status $?")
grep -qxF "child: Form Editor (/tmp/test/showcase.frm)" <<<"$report" && pass "'$command' opens the design" \
  || fail "the design did not open: $report $(cat /tmp/stderr.txt)"
grep -q '^help: Velmora 4.1' <<<"$report" && pass "F1 shows /usr/share/quillet/quillet.hlp" \
  || fail "no help: $report"
if quillet --print /tmp/test/showcase.frm --output /tmp/test/out.pdf 2>/tmp/stderr.txt \
    && [[ $(head -c 5 /tmp/test/out.pdf) == %PDF- ]]; then
  pass "quillet --print wrote a PDF of $(stat -c %s /tmp/test/out.pdf) bytes"
else
  fail "quillet --print: $(cat /tmp/stderr.txt)"
fi

files=$(dpkg -L quillet | while read -r path; do [[ -f $path ]] && echo "$path"; done)
apt-get remove -y -qq quillet >/dev/null
dpkg --purge quillet >/dev/null
dpkg-query -W -f='${Status}' quillet 2>/dev/null | grep -q installed && fail "quillet is still installed"
left=$(for path in $files; do [[ -e $path ]] && echo "$path"; done || true)
[[ -z $left ]] && pass "remove and purge took all $(wc -w <<<"$files") files" || fail "left behind: $left"
[[ -e /usr/share/quillet ]] && fail "/usr/share/quillet is left behind"
grep -rq quillet /usr/share/applications/mimeinfo.cache /usr/share/mime/globs2 2>/dev/null \
  && fail "the desktop caches still name quillet" || pass "the file type and menu caches no longer name quillet"
apt-get autoremove -y -qq >/dev/null
# apt installs Recommends too; what autoremove then keeps is apt's choice, not the package's.
kept=$(dpkg-query -W -f='${Package}\n' | sort | comm -13 /tmp/before.txt - | tr '\n' ' ')
gone=$(dpkg-query -W -f='${Package}\n' | sort | comm -23 /tmp/before.txt - | tr '\n' ' ')
[[ -z $gone ]] && pass "every package there before is still there" || fail "packages gone: $gone"
echo "note: after autoremove apt keeps $(wc -w <<<"$kept") of the packages the install brought: $kept"
[[ $failures -eq 0 ]] || { echo "$failures check(s) failed"; exit 1; }
echo "the package installs, works and removes cleanly in a fresh Debian 12 root"
EOF
echo "in the root: $((SECONDS - start)) s"
if [[ $status -eq 77 && ${QUILLET_PACKAGE_TEST_STRICT:-0} != 1 ]]; then
  echo "package test skipped: the Debian mirror cannot be reached"
  exit 0
fi
exit $status
