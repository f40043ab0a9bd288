#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package of a build tree and checks what it installs: the
# program folder with its tool links, the launcher, the desktop entry, the
# icons, the AppStream metainfo, the manual page, the licence and the
# changelog.
#   scripts/check-package.sh BUILD_DIR
set -euo pipefail
dir=$(cd "${1:?usage: check-package.sh BUILD_DIR}" && pwd)
work=$(mktemp -d /tmp/orvalen-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "check-package: $*" >&2
    exit 1
}

cmake --build "$dir" --target package >/dev/null
# The package's version is the changelog's newest: the program's own and a
# Debian revision.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
version=$(sed -n '1s/^orvalen (\([^)]*\)).*/\1/p' "$top/assets/changelog")
program_version=$("$dir/bin/orvalen" --version | awk '{print $NF}')
[ "${version%-*}" = "$program_version" ] ||
    fail "the changelog is at $version, the program at $program_version"
deb=$dir/orvalen_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no package $deb"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
    fail "the package's version is not the changelog's $version"

# One path a line, links with their targets: "/usr/bin/orvalen -> ../lib/...".
dpkg-deb -c "$deb" | awk '{ print substr($0, index($0, " ./") + 2) }' >"$work/contents"
id=org.orvalen.Orvalen
wanted=(
    /usr/lib/orvalen/orvalen
    "/usr/lib/orvalen/pdftotext -> ../../bin/pdftotext"
    "/usr/lib/orvalen/pdfinfo -> ../../bin/pdfinfo"
    "/usr/lib/orvalen/pdftohtml -> ../../bin/pdftohtml"
    "/usr/lib/orvalen/pdftoppm -> ../../bin/pdftoppm"
    "/usr/lib/orvalen/lame -> ../../bin/lame"
    "/usr/lib/orvalen/ffmpeg -> ../../bin/ffmpeg"
    "/usr/lib/orvalen/opusenc -> ../../bin/opusenc"
    "/usr/lib/orvalen/pandoc -> ../../bin/pandoc"
    "/usr/bin/orvalen -> ../lib/orvalen/orvalen"
    /usr/share/applications/$id.desktop
    /usr/share/metainfo/$id.metainfo.xml
    /usr/share/orvalen/screenshots/main-window.png
    /usr/share/orvalen/translations/orvalen_de.qm
    /usr/share/orvalen/translations/orvalen_fr.qm
    /usr/share/man/man1/orvalen.1.gz
    /usr/share/man/de/man1/orvalen.1.gz
    /usr/share/man/fr/man1/orvalen.1.gz
    /usr/share/doc/orvalen/copyright
    /usr/share/doc/orvalen/changelog.Debian.gz
)
for size in 16 24 32 48 64 128 256; do
    wanted+=("/usr/share/icons/hicolor/${size}x${size}/apps/orvalen.png")
done
for path in "${wanted[@]}"; do
    grep -qxF -- "$path" "$work/contents" || fail "the package lacks $path"
done

depends=$(dpkg-deb -f "$deb" Depends)
for pkg in poppler-utils lame libespeak-ng1 libflite1 libsoxr0 libzip4; do
    [[ ", $depends," == *", $pkg"[\ ,]* ]] || fail "the package does not depend on $pkg: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for pkg in pandoc ffmpeg opus-tools festival festvox-us-slt-hts speech-dispatcher; do
    [[ ", $recommends," == *", $pkg"[\ ,]* ]] || fail "the package does not recommend $pkg: $recommends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
# Every link in the program folder is relative and, once installed, reaches
# a program on this system.
for link in "$root"/usr/lib/orvalen/*; do
    [ -L "$link" ] || continue
    target=$(readlink "$link")
    [[ $target != /* ]] || fail "${link#"$root"} names its tool by a full path: $target"
    [ -x "$(realpath -m "/usr/lib/orvalen/$target")" ] ||
        fail "${link#"$root"} -> $target reaches no program once installed"
done
report=$(desktop-file-validate "$root/usr/share/applications/$id.desktop" 2>&1) &&
    [ -z "$report" ] || fail "desktop entry: $report"
# The metainfo's web addresses are not fetched: the check must not need the net.
appstreamcli validate-tree --no-net "$root" >"$work/appstream" 2>&1 ||
    fail "metainfo: $(cat "$work/appstream")"

# Every long option of --help is in the manual page.
options=$("$root/usr/lib/orvalen/orvalen" --help | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u)
[ -n "$options" ] || fail "--help lists no options"
page=$(zcat "$root/usr/share/man/man1/orvalen.1.gz" | sed 's/\\-/-/g')
for option in $options; do
    grep -qF -- "$option" <<<"$page" || fail "the manual page does not mention $option"
done
echo "check-package: $(basename "$deb") is complete"
