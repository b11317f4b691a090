#!/usr/bin/env bash
# The Debian package as a plant's IT person uses it (as root): built by CPack from this build, checked by
# lintian, installed with apt-get on a machine without the demo's files, its host run against the test database
# without a display (no settings, a wrong password, a stopped database, a refused and a good print queue), removed
# again leaving nothing behind.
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

# lintian, pedantic: no error; the tags left are those the README explains
lintian -I -E --pedantic --fail-on error "$deb" >"$tmp/lintian.log" 2>&1 || { cat "$tmp/lintian.log" >&2; falha "lintian reports errors"; }
cat "$tmp/lintian.log"

# what the package holds, declared by package name
dpkg-deb -f "$deb" Depends | tee "$tmp/depends"
for dep in libqt6widgets6 libqt6serialport6 libpq5 libxlsxwriter libgsf-1 libcurl libcups2 qt6-qpa-plugins qt6-translations-l10n; do
    grep -q "$dep" "$tmp/depends" || falha "Depends lacks $dep"
done
dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | sed 's|/$||' | grep -v '^$' >"$tmp/arquivos"
for f in /usr/lib/$multiarch/balancao/libbalancao.so /usr/bin/balancao-host /usr/bin/balancao-scale-sim \
    /usr/share/balancao/translations/balancao_es.qm /usr/share/balancao/translations/balancao_en.qm \
    /usr/share/balancao/db/030_pesagem.sql /usr/share/balancao/db/099_ticket_verificavel.sql \
    /etc/balancao/balancao.conf /usr/share/applications/balancao.desktop \
    /usr/share/icons/hicolor/scalable/apps/balancao.svg /usr/share/man/man1/balancao-host.1.gz \
    /usr/share/man/man1/balancao-scale-sim.1.gz /usr/share/doc/balancao/copyright; do
    grep -qx "$f" "$tmp/arquivos" || falha "the package lacks $f"
done
# the demo stays out: no demo data, generator or demo settings, and no password in what ships
if grep -E 'demo|gerador|\.conf$' "$tmp/arquivos" | grep -vx '/etc/balancao/balancao.conf'; then
    falha "the package holds demo files"
fi
dpkg-deb -x "$deb" "$tmp/conteudo"
senhaPapel=$(sed -n 's/^KAVRO_USER_ROLE_PASSWORD=//p' "$(dirname "$0")/../../db/demo-settings.conf")
[ -n "$senhaPapel" ] || falha "no role password in the demo settings"
if grep -rqF "$senhaPapel" "$tmp/conteudo"; then
    falha "the role password ships in the package"
fi
dpkg-deb --ctrl-tarfile "$deb" | tar -tf - | grep -qx './conffiles' || falha "no conffiles"

# installed as a plant installs it
DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=600 "$deb" >"$tmp/apt.log" 2>&1 \
    || { cat "$tmp/apt.log" >&2; falha "apt-get install"; }
getent group balancao >/dev/null || falha "no group balancao"
grep -q '^KAVRO_USER_ROLE_PASSWORD_FILE=role-password$' /etc/balancao/balancao.conf || falha "the settings name no password file"
# no display, no settings of the test run, a home of its own
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY BALANCAO_SETTINGS BALANCAO_ROLE_PASSWORD XDG_CONFIG_HOME
export HOME=$tmp/home
mkdir -p "$HOME"
[ "$(/usr/bin/balancao-host --version | head -n 1)" = "balancao-host 1.0" ] || falha "--version: $(/usr/bin/balancao-host --version)"

# each failure a message and a non-zero exit within seconds: no role password yet, a wrong one, a stopped database
espera() { # expected-text command...
    local esperado=$1 rc=0
    shift
    timeout 20 "$@" >"$tmp/saida" 2>&1 || rc=$?
    [ "$rc" -ne 0 ] || falha "$* succeeded"
    [ "$rc" -ne 124 ] || falha "$* still waited after 20 s"
    grep -qF "$esperado" "$tmp/saida" || falha "$*: $(cat "$tmp/saida")"
}
for comando in "--ticket 6 --out $tmp/x.pdf" "--listing --category 1 --out $tmp/x.pdf" "--verify-log"; do
    # shellcheck disable=SC2086
    espera "não está configurada" /usr/bin/balancao-host $comando
    # shellcheck disable=SC2086
    BALANCAO_ROLE_PASSWORD=wrong espera "Senha inválida" /usr/bin/balancao-host $comando
    # shellcheck disable=SC2086
    espera "Não foi possível conectar" /usr/bin/balancao-host --url postgresql://operador@127.0.0.1:1/kavro $comando
done
[ ! -e "$tmp/x.pdf" ] || falha "a failed run wrote its file"

# the plant's role password: a file of its own, read by root and the group balancao
install -m 0640 -o root -g balancao /dev/null /etc/balancao/role-password
printf '%s\n' "$senhaPapel" >/etc/balancao/role-password

# a refused queue, then a good one: the good one is the first copy
cupsd=$(dirname "$0")/../support/cupsd-teste
mkdir -p "$tmp/cups"
# the print service's filters run as lp: they pass through the test's folder
chmod 0711 "$tmp"
"$cupsd" start "$tmp/cups" >"$tmp/cups.env" || falha "no print service"
trap '"$cupsd" stop "$tmp/cups"; limpa' EXIT
export CUPS_SERVER
CUPS_SERVER=$(sed -n 's/^CUPS_SERVER=//p' "$tmp/cups.env")
filaPdf=$(sed -n 's/^PDF=//p' "$tmp/cups.env")
filaOff=$(sed -n 's/^OFF=//p' "$tmp/cups.env")
espera "desativada" /usr/bin/balancao-host --ticket 6 --layout C --printer "$filaOff"
timeout 60 /usr/bin/balancao-host --ticket 6 --layout C --printer "$filaPdf" || falha "--printer $filaPdf"
# the PDF the queue writes, once complete
: >"$tmp/impresso.txt"
for _ in $(seq 1 150); do
    for pdf in "$tmp/cups/pdf"/*.pdf; do
        [ -f "$pdf" ] && pdftotext "$pdf" "$tmp/impresso.txt" 2>/dev/null || true
    done
    grep -q "MNO 7890" "$tmp/impresso.txt" && break
    sleep 0.2
done
grep -q "MNO 7890" "$tmp/impresso.txt" || falha "the printed ticket lacks the plate: $(ls -l "$tmp/cups/pdf")"
if grep -q "VIA" "$tmp/impresso.txt"; then
    falha "the first ticket that printed is marked a copy"
fi
[ "$(psql -X -A -t "$(naBase "$BALANCAO_DB_SUPER_URL" "$copia")" \
    -c "select count(*) || '/' || max(via) from kavro_pec.impressao_ticket where id_pesagem = 6")" = "1/1" ] \
    || falha "the refused job was counted"

timeout 120 /usr/bin/balancao-host --ticket 6 --layout B --out "$tmp/ticket.pdf" || falha "--ticket"
pdftotext "$tmp/ticket.pdf" - | grep -q "MNO 7890" || falha "the ticket lacks the plate"
timeout 120 /usr/bin/balancao-host --ticket 6 --layout A --out "$tmp/ticket.txt" || falha "--ticket --layout A"
grep -q "MNO 7890" "$tmp/ticket.txt" || falha "the text ticket lacks the plate"
timeout 120 /usr/bin/balancao-host --listing --category 1 --tab closed --from 2000-01-01 --out "$tmp/listagem.pdf" || falha "--listing"
pdftotext "$tmp/listagem.pdf" - | grep -q "Pesagens:" || falha "the listing lacks its totals"
# the installed host and simulator answer, without a display
BALANCAO_DB_URL= /usr/bin/balancao-host --help >"$tmp/ajuda" || falha "--help"
grep -q -- "--verify-log" "$tmp/ajuda" || falha "--help lacks --verify-log"
/usr/bin/balancao-scale-sim --help >"$tmp/ajuda" || falha "the simulator's --help"
grep -q "posicional" "$tmp/ajuda" || falha "the simulator"
zgrep -q "BALANCAO_ROLE_PASSWORD" /usr/share/man/man1/balancao-host.1.gz || falha "the manual page"

# removed, nothing left behind
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=600 balancao >"$tmp/apt.log" 2>&1 \
    || { cat "$tmp/apt.log" >&2; falha "apt-get purge"; }
while read -r f; do
    # the system's folders stay; every file and the package's own folders go
    if [ -e "/$f" ] && [ ! -d "/$f" ]; then
        falha "left behind: /$f"
    fi
done <"$tmp/arquivos"
for d in /usr/lib/$multiarch/balancao /usr/share/balancao /usr/share/doc/balancao /etc/balancao; do
    if [ -e "$d" ]; then
        falha "left behind: $d"
    fi
done
echo "test_pacote: built, lintian clean of errors, installed, run and removed"
