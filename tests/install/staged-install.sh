#!/usr/bin/env bash
# Installs the build into a staging folder (DESTDIR) and checks it as a desktop would use it:
# every file in its place, the desktop entry and AppStream data valid, the design and
# template types known with the staged share/ on XDG_DATA_DIRS, the menu entry's command
# opening a design and a template with the help found, and the batch print from there.
#   staged-install.sh BUILD_DIR REPORT_PLUGIN_DIR FIXTURES_DIR
set -euo pipefail
build=$1 plugins=$2 fixtures=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage share=$work/stage/usr/share
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null

# Every file in its place, and nothing else.
expected=(usr/bin/quillet
  usr/share/applications/org.quillet.Quillet.desktop
  usr/share/metainfo/org.quillet.Quillet.metainfo.xml
  usr/share/mime/packages/quillet.xml
  usr/share/quillet/quillet.hlp
  usr/share/man/man1/quillet.1.gz
  usr/share/doc/quillet/copyright
  usr/share/doc/quillet/changelog.gz
  usr/share/icons/hicolor/scalable/apps/org.quillet.Quillet.svg)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/org.quillet.Quillet.png")
done
actual=$(cd "$stage" && find . -type f -printf '%P\n' | sort)
if [[ $actual == "$(printf '%s\n' "${expected[@]}" | sort)" ]]; then
  pass "staged install holds the ${#expected[@]} expected files"
else
  fail "staged files differ from the expected list:"
  diff <(printf '%s\n' "${expected[@]}" | sort) <(echo "$actual") || true
fi
[[ -x $stage/usr/bin/quillet ]] || fail "usr/bin/quillet is not executable"
for size in 16 48 256; do
  file -b "$share/icons/hicolor/${size}x${size}/apps/org.quillet.Quillet.png" \
    | grep -q "PNG image data, $size x $size" || fail "the ${size}px icon is not a ${size}x$size PNG"
done

# The validators the desktop and the software centres use.
if out=$(desktop-file-validate "$share/applications/org.quillet.Quillet.desktop" 2>&1) && [[ -z $out ]]; then
  pass "desktop-file-validate"
else
  fail "desktop-file-validate: $out"
fi
if out=$(appstreamcli validate --no-net "$share/metainfo/org.quillet.Quillet.metainfo.xml" 2>&1); then
  pass "appstreamcli validate"
else
  fail "appstreamcli validate: $out"
fi

# The menu entry is named as the window's title names the program ("Velmora 4.1").
name=$(sed -n 's/^Name=//p' "$share/applications/org.quillet.Quillet.desktop")
title=$("$stage/usr/bin/quillet" --version)
[[ $title == "$name "* ]] && pass "the menu entry's name $name is the window title's ($title)" \
  || fail "the menu entry is named '$name', the window title says '$title'"
grep -q "<name>$name</name>" "$share/metainfo/org.quillet.Quillet.metainfo.xml" \
  || fail "the AppStream name is not $name"

# The manual page: well-formed roff, and it names every option --help lists.
page=$share/man/man1/quillet.1.gz
if out=$(zcat "$page" | groff -man -ww -z 2>&1) && [[ -z $out ]]; then pass "quillet.1 reads without warnings"
else fail "groff warns about quillet.1: $out"; fi
missing=""
# Read once: grep -q leaving a pipe early would fail the pipeline under pipefail.
text=$(zcat "$page" | sed 's/\\-/-/g')
for option in $("$stage/usr/bin/quillet" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "$option" <<<"$text" || missing+=" $option"
done
[[ -z $missing ]] && pass "quillet.1 names every option of --help" || fail "quillet.1 lacks$missing"
# The changelog is Debian's format and signed by the maintainer the package names.
maintainer=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_MAINTAINER "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
grep -q "^ -- $maintainer  " <<<"$(zcat "$share/doc/quillet/changelog.gz")" \
  && pass "the changelog is signed by $maintainer" || fail "the changelog is not signed by '$maintainer'"

# A desktop session on the staged share/: the caches its packages' triggers would build.
update-mime-database "$share/mime"
update-desktop-database "$share/applications"
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
export XDG_DATA_DIRS=$share:/usr/share XDG_CONFIG_DIRS=/etc/xdg
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
mkdir -p "$HOME" "$work/files"
cp "$fixtures/designs/showcase.frm" "$fixtures/designs/showcase.png" "$work/files/"
design=$work/files/showcase.frm
cp "$design" "$work/files/design-without-extension"
cp "$fixtures/designs/marker_case.frm" "$work/files/lower-case-marker" # "format2"
printf 'True\r\nFalse\r\n1080\r\n720\r\n5040\r\n2880\r\n5\r\n2\r\n0\r\n0\r\n0\r\n' >"$work/files/cards.fmt"
while read -r file type; do
  got=$(xdg-mime query filetype "$work/files/$file" 2>&1 || true)
  if [[ $got == "$type" ]]; then pass "xdg-mime names $file $type"; else fail "xdg-mime names $file '$got', not $type"; fi
done <<EOF
showcase.frm application/x-quillet-design
design-without-extension application/x-quillet-design
lower-case-marker application/x-quillet-design
cards.fmt application/x-quillet-format
EOF
for type in application/x-quillet-design application/x-quillet-format; do
  got=$(xdg-mime query default "$type" 2>&1 || true)
  [[ $got == org.quillet.Quillet.desktop ]] && pass "$type opens with $got" \
    || fail "the default application of $type is '$got'"
done

# Open a file by its default application: the menu entry's command with the file for %f,
# the staged bin/ on the PATH. The report plugin shows what a user would see.
entry=$share/applications/$(xdg-mime query default application/x-quillet-design)
command=$(sed -n 's/^Exec=//p' "$entry")
open_with_default_application() { # FILE: prints the program's windows
  local argv=(${command//%f/$1})
  PATH=$stage/usr/bin:$PATH QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH=$plugins \
    QT_QPA_GENERIC_PLUGINS=quilletreport QUILLET_REPORT_WHEN="Form Editor (" \
    timeout 60 "${argv[@]}" 2>"$work/stderr.txt" || echo "exit status $?"
}
report=$(open_with_default_application "$design")
if grep -qxF "child: Form Editor ($design)" <<<"$report"; then pass "the menu entry's command opens $design"
else fail "the design did not open; the program showed:"$'\n'"$report"; fi
if grep -q '^help: Velmora 4.1' <<<"$report"; then pass "F1 shows the installed help"
else fail "F1 did not show the installed help; the program showed:"$'\n'"$report"; fi
grep -q '^message: ' <<<"$report" && fail "a message was shown:"$'\n'"$report"
[[ -d $XDG_DATA_HOME/quillet ]] && pass "the program folder $XDG_DATA_HOME/quillet exists" \
  || fail "the installed program did not make its folder $XDG_DATA_HOME/quillet"
report=$(open_with_default_application "$work/files/cards.fmt")
if grep -q "^child: Form Editor ($work/files/cards.fmt)" <<<"$report"; then pass "a template opens as the layout"
else fail "the template did not open; the program showed:"$'\n'"$report"; fi

# The batch print from the staged install.
if "$stage/usr/bin/quillet" --print "$design" --output "$work/out.pdf" 2>"$work/stderr.txt" \
    && [[ $(head -c 5 "$work/out.pdf") == %PDF- ]]; then
  pass "quillet --print writes a PDF from the staged install"
else
  fail "quillet --print failed: $(cat "$work/stderr.txt")"
fi

# The Debian package holds the same files, with its dependencies from the linked libraries.
if (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null); then
  deb=$(ls "$work"/package/quillet_*.deb)
  listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
  [[ $listed == "$(printf '%s\n' "${expected[@]}" | sort)" ]] && pass "the package holds the same files" \
    || fail "the package's files differ from the staged install:"$'\n'"$listed"
  depends=$(dpkg-deb -f "$deb" Depends)
  for library in libqt6widgets6 libqt6printsupport6 libqt6svg6 libc6; do
    [[ $depends == *"$library "* ]] || fail "the package does not depend on $library: $depends"
  done
  pass "the package depends on what it links: $depends"
else
  fail "cpack -G DEB failed"
fi

if [[ $failures -gt 0 ]]; then echo "$failures check(s) failed"; exit 1; fi
echo "every check of the staged install passed"
