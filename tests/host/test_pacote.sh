#!/usr/bin/env bash
# The Debian package as a plant's IT person uses it (as root): built by CPack from this build, checked by
# lintian, installed with apt-get, its host run against the test database, removed again leaving nothing behind.
# Arguments: the build folder. The database comes from BALANCAO_DB_URL (scripts/test sets it).
set -euo pipefail

build=$1
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
falha() {
    echo "FAIL: $*" >&2
    exit 1
}
[ "$(id -u)" -eq 0 ] || falha "installing a package needs root"
[ -n "${BALANCAO_DB_URL:-}" ] || falha "BALANCAO_DB_URL is not set (run through scripts/test)"

tmp=$(mktemp -d /tmp/balancao-pacote.XXXXXX)
exec 9>/tmp/balancao-pacote.lock
# one install at a time on this machine (another checkout's tests may run beside)
flock -w 900 9 || falha "another package test holds the lock"
# a copy of the demo database of its own: what the host logs (its printings) stays out of the database the other
# test programs copy theirs from
[ -n "${BALANCAO_DB_SUPER_URL:-}" ] || falha "BALANCAO_DB_SUPER_URL is not set (run through scripts/test)"
copia=t_pacote_$$
naBase() { printf '%s' "$1" | sed -E "s|^(postgres(ql)?://[^/]*)/[^?]*|\1/$2|"; }
servidor=$(naBase "$BALANCAO_DB_SUPER_URL" postgres)
psql -X -q -v ON_ERROR_STOP=1 "$servidor" -c "create database $copia template kavro" >/dev/null \
    || falha "no copy of the demo database"
BALANCAO_DB_URL=$(naBase "$BALANCAO_DB_URL" "$copia")
export BALANCAO_DB_URL
limpa() {
    psql -X -q "$servidor" -c "drop database if exists $copia with (force)" >/dev/null 2>&1 || true
    if dpkg-query -W -f='${Status}' balancao 2>/dev/null | grep -q 'ok installed'; then
        apt-get purge -y -q balancao >/dev/null 2>&1 || true
    fi
    rm -rf "$tmp"
}
trap limpa EXIT

(cd "$build" && cpack --config CPackConfig.cmake -B "$tmp" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; falha "cpack"; }
deb=$(ls "$tmp"/balancao_*.deb)
echo "package: $deb"

# lintian: no error
lintian --fail-on error "$deb" >"$tmp/lintian.log" 2>&1 || { cat "$tmp/lintian.log" >&2; falha "lintian reports errors"; }
grep -E '^[EW]:' "$tmp/lintian.log" || true

# what the package holds, declared by package name
dpkg-deb -f "$deb" Depends | tee "$tmp/depends"
for dep in libqt6widgets6 libqt6serialport6 libpq5 libxlsxwriter libgsf-1 libcurl libcups2 qt6-qpa-plugins; do
    grep -q "$dep" "$tmp/depends" || falha "Depends lacks $dep"
done
dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | sed 's|/$||' | grep -v '^$' >"$tmp/arquivos"
for f in /usr/lib/$multiarch/balancao/libbalancao.so /usr/bin/balancao-host /usr/bin/balancao-scale-sim \
    /usr/share/balancao/translations/balancao_es.qm /usr/share/balancao/translations/balancao_en.qm \
    /usr/share/balancao/db/070_dados_demo.sql /usr/share/applications/balancao.desktop \
    /usr/share/icons/hicolor/scalable/apps/balancao.svg /usr/share/man/man1/balancao-host.1.gz \
    /usr/share/man/man1/balancao-scale-sim.1.gz /usr/share/doc/balancao/copyright; do
    grep -qx "$f" "$tmp/arquivos" || falha "the package lacks $f"
done

# installed as a plant installs it
DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=600 "$deb" >"$tmp/apt.log" 2>&1 \
    || { cat "$tmp/apt.log" >&2; falha "apt-get install"; }
export QT_QPA_PLATFORM=offscreen
# the role's password from the installed demo settings, as a plant's settings file gives it
export BALANCAO_SETTINGS=/usr/share/balancao/db/demo-settings.conf
[ "$(/usr/bin/balancao-host --version | head -n 1)" = "balancao-host 1.0" ] || falha "--version: $(/usr/bin/balancao-host --version)"
timeout 120 /usr/bin/balancao-host --ticket 6 --layout B --out "$tmp/ticket.pdf" || falha "--ticket"
pdftotext "$tmp/ticket.pdf" - | grep -q "MNO 7890" || falha "the ticket lacks the plate"
timeout 120 /usr/bin/balancao-host --ticket 6 --layout A --out "$tmp/ticket.txt" || falha "--ticket --layout A"
grep -q "MNO 7890" "$tmp/ticket.txt" || falha "the text ticket lacks the plate"
timeout 120 /usr/bin/balancao-host --listing --category 1 --tab closed --from 2000-01-01 --out "$tmp/listagem.pdf" || falha "--listing"
pdftotext "$tmp/listagem.pdf" - | grep -q "Pesagens:" || falha "the listing lacks its totals"
# the installed host and simulator answer
BALANCAO_DB_URL= /usr/bin/balancao-host --help | grep -q -- "--printer" || falha "--help"
/usr/bin/balancao-scale-sim --help | grep -q "posicional" || falha "the simulator"

# removed, nothing left behind
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=600 balancao >"$tmp/apt.log" 2>&1 \
    || { cat "$tmp/apt.log" >&2; falha "apt-get purge"; }
while read -r f; do
    # the system's folders stay; every file and the package's own folders go
    if [ -e "/$f" ] && [ ! -d "/$f" ]; then
        falha "left behind: /$f"
    fi
done <"$tmp/arquivos"
for d in /usr/lib/$multiarch/balancao /usr/share/balancao /usr/share/doc/balancao; do
    if [ -e "$d" ]; then
        falha "left behind: $d"
    fi
done
echo "test_pacote: built, lintian clean of errors, installed, run and removed"
