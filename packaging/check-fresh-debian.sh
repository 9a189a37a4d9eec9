#!/bin/sh
# Installs a built package into a fresh, minimal Debian 12 tree with apt, as a person would on a new
# machine, and checks that the declared dependencies are enough: kolpex-batch runs from the PATH and
# prints the same report as the build tree's program, draws a PNG chart, and kolpex starts.
#
#   sudo packaging/check-fresh-debian.sh PACKAGE.deb BUILT_KOLPEX_BATCH [WORK_FOLDER]
#
# Needs root, debootstrap and the Debian mirror (a few hundred MB are downloaded). CI checks the
# package unpacked into a scratch prefix instead; run this after changing what the package depends on.
set -eu
deb=$(realpath "${1:?package .deb}")
built=$(realpath "${2:?kolpex-batch of the build tree}")
work=${3:-$(mktemp -d)}
mkdir -p "$work"
here=$(dirname "$(realpath "$0")")
examples="$here/../examples"
root="$work/bookworm"

[ "$(id -u)" = 0 ] || { echo "run as root: the fresh tree is made with debootstrap and chroot" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "debootstrap is not installed (apt-get install debootstrap)" >&2; exit 1; }

[ ! -e "$root" ] || { echo "$root exists: the check needs a tree no install has touched" >&2; exit 1; }
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$work/debootstrap.log"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT

cp "$deb" "$root/tmp/kolpex.deb"
rm -rf "$root/tmp/anova" "$root/tmp/kernel"
cp -r "$examples/anova" "$examples/kernel" "$root/tmp/"
chroot "$root" sh -c 'apt-get update -q >/dev/null &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/kolpex.deb >/tmp/install.log'

chroot "$root" sh -c 'cd /tmp/anova && kolpex-batch dic.json' >"$work/installed.txt"
(cd "$examples/anova" && "$built" dic.json) >"$work/built.txt"
cmp "$work/installed.txt" "$work/built.txt"

chroot "$root" sh -c 'cd /tmp/kernel &&
    sed "s/\"chart\": *\"[^\"]*\"/\"chart\": \"k.png\"/" kernel.json >k.json &&
    kolpex-batch k.json >/dev/null 2>&1 && head -c 8 k.png | od -An -c | grep -q "P   N   G"'

# The window program stays up until it is stopped: a missing library or plugin ends it at once.
status=0
chroot "$root" sh -c 'cd /tmp && QT_QPA_PLATFORM=offscreen timeout 5 kolpex >/dev/null 2>&1' || status=$?
[ "$status" = 124 ] || { echo "kolpex did not start (exit $status)" >&2; exit 1; }

echo "the package installs on a fresh Debian 12: reports identical, PNG drawn, kolpex starts"
