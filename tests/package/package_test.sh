#!/usr/bin/env bash
# Builds the vnd-server and vnd-desktop packages from a build tree, unpacks them with dpkg -x
# into a scratch root and checks what a machine would get: the files, the control data, the
# systemd unit, the configuration (read by the unpacked server, which must start with it),
# --version of every program, libraries found through RPATH alone, stripped binaries, the doc
# files Debian wants, and lintian.
#   package_test.sh BUILD_DIR LIBDIR VERSION
set -euo pipefail
build=${1:?build dir}
libdir=${2:?libdir}
version=${3:?version}
work=$(mktemp -d /tmp/vnd-package-test.XXXXXX)
server_pid=
cleanup() {
  if [[ -n $server_pid ]]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FALHA: $*" >&2; failures=$((failures + 1)); }
expect_file() { [[ -f $root/$1 ]] || fail "falta $1 no pacote"; }
expect_line() { grep -qxF -- "$2" "$root/$1" || fail "$1 não tem a linha: $2"; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
server_deb=$(ls "$work"/out/vnd-server_*.deb)
desktop_deb=$(ls "$work"/out/vnd-desktop_*.deb)
root=$work/root
dpkg -x "$server_deb" "$root"
dpkg -x "$desktop_deb" "$root"

# Files of each package.
dpkg -c "$server_deb" >"$work/server.list"
dpkg -c "$desktop_deb" >"$work/desktop.list"
for f in usr/bin/vnd-server usr/lib/systemd/system/vnd-server.service \
         usr/lib/sysusers.d/vnd-server.conf etc/vnd-server/vnd-server.conf \
         usr/share/doc/vnd-server/operations.md; do
  grep -q " \./$f\$" "$work/server.list" || fail "$f não está no pacote vnd-server"
done
for f in usr/bin/vnd-host "usr/$libdir/vnd/libvnd08600.so" "usr/$libdir/vnd/libvndframework.so" \
         usr/share/applications/vnd-desktop.desktop \
         usr/share/icons/hicolor/256x256/apps/vnd-desktop.png \
         usr/share/icons/hicolor/48x48/apps/vnd-desktop.png; do
  grep -q " \./$f\$" "$work/desktop.list" || fail "$f não está no pacote vnd-desktop"
done
if grep -q -e libvndframework -e libQt "$work/server.list"; then fail "o servidor leva a parte gráfica"; fi

# Control data: names, the runtime libraries as dependencies, conffile and maintainer scripts.
[[ $(dpkg-deb -f "$server_deb" Package) == vnd-server ]] || fail "nome do pacote do servidor"
[[ $(dpkg-deb -f "$desktop_deb" Package) == vnd-desktop ]] || fail "nome do pacote do desktop"
[[ $(dpkg-deb -f "$server_deb" Version) == "$version"* ]] || fail "versão do pacote do servidor"
server_depends=$(dpkg-deb -f "$server_deb" Depends)
desktop_depends=$(dpkg-deb -f "$desktop_deb" Depends)
for lib in libsqlite3-0 libpq5 libsodium23 libssl3 systemd-sysusers; do
  [[ $server_depends == *"$lib"* ]] || fail "vnd-server não depende de $lib: $server_depends"
done
for lib in libqt6widgets6 libqt6core6 libcpp-httplib0.11 qt6-translations-l10n; do
  [[ $desktop_depends == *"$lib"* ]] || fail "vnd-desktop não depende de $lib: $desktop_depends"
done
dpkg-deb -e "$server_deb" "$work/control"
grep -qxF /etc/vnd-server/vnd-server.conf "$work/control/conffiles" || fail "configuração não é conffile"
for script in postinst prerm postrm; do
  [[ -x $work/control/$script ]] || fail "falta o script $script"
done
grep -q 'systemd-sysusers vnd-server.conf' "$work/control/postinst" || fail "postinst não cria a conta"

# The unit: its own account, its state folder, restart on failure, the journal, the options file.
unit=usr/lib/systemd/system/vnd-server.service
expect_line "$unit" "User=vnd-server"
expect_line "$unit" "StateDirectory=vnd-server"
expect_line "$unit" "UMask=0077"
expect_line "$unit" "Restart=on-failure"
expect_line "$unit" "StandardError=journal"
expect_line "$unit" "ExecStart=/usr/bin/vnd-server --config /etc/vnd-server/vnd-server.conf"
expect_line "$unit" "WantedBy=multi-user.target"
grep -q '^u vnd-server ' "$root/usr/lib/sysusers.d/vnd-server.conf" || fail "sysusers sem a conta vnd-server"
# systemd reads the unit without a complaint (the program path moved into the scratch root).
if command -v systemd-analyze >/dev/null; then
  sed "s|^ExecStart=/usr/bin/|ExecStart=$root/usr/bin/|" "$root/$unit" >"$work/vnd-server.service"
  if ! systemd-analyze verify "$work/vnd-server.service" >"$work/verify.log" 2>&1 ||
     [[ -s $work/verify.log ]]; then
    fail "systemd-analyze verify: $(cat "$work/verify.log")"
  fi
fi
desktop=usr/share/applications/vnd-desktop.desktop
expect_line "$desktop" "Exec=vnd-host"
expect_line "$desktop" "Icon=vnd-desktop"
expect_line "$desktop" "Name=Retaguarda de Vendas"

# Every program answers --version, and runs from the scratch root with no build-tree path.
for program in vnd-server vnd-host; do
  out=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/$program" --version) || fail "$program --version falhou"
  [[ $out == "$program $version"* ]] || fail "$program --version: $out"
done
for binary in usr/bin/vnd-server usr/bin/vnd-host "usr/$libdir/vnd/libvnd08600.so" \
              "usr/$libdir/vnd/libvndframework.so"; do
  if readelf -d "$root/$binary" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
    fail "$binary aponta para a árvore de build"
  fi
  if ldd "$root/$binary" | grep -q 'not found'; then fail "$binary: biblioteca não encontrada"; fi
done
# The framework library of the package is the one found, by the program and by the module.
for binary in usr/bin/vnd-host "usr/$libdir/vnd/libvnd08600.so"; do
  found=$(ldd "$root/$binary" | awk '$1 == "libvndframework.so" { print $3 }')
  [[ -n $found && $(realpath "$found") == "$root/usr/$libdir/vnd/libvndframework.so" ]] ||
    fail "$binary não acha libvndframework.so instalada: ${found:-nada}"
done

# As Debian ships them: binaries stripped, copyright and changelog in each doc folder, and
# lintian without an error.
for binary in usr/bin/vnd-server usr/bin/vnd-host "usr/$libdir/vnd/libvnd08600.so" \
              "usr/$libdir/vnd/libvndframework.so"; do
  if readelf -S "$root/$binary" | grep -qE ' \.(debug_info|symtab) '; then fail "$binary não foi despojado"; fi
done
for package in vnd-server vnd-desktop; do
  expect_file "usr/share/doc/$package/copyright"
  gzip -t "$root/usr/share/doc/$package/changelog.Debian.gz" 2>/dev/null ||
    fail "falta usr/share/doc/$package/changelog.Debian.gz"
done
grep -q 'install -d -o vnd-server -g vnd-server -m 0700 /var/lib/vnd-server' "$work/control/postinst" ||
  fail "postinst não cria a pasta de dados"
if command -v lintian >/dev/null; then
  for deb in "$server_deb" "$desktop_deb"; do
    lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 ||
      fail "lintian $(basename "$deb"): $(grep -E '^E:' "$work/lintian.log" || cat "$work/lintian.log")"
  done
else
  fail "lintian não está instalado (scripts/install-deps.sh)"
fi

# The shipped configuration is read by the shipped server: with its paths moved into the
# scratch root, the server starts on it.
state=$work/state
mkdir -p "$state"
sed -e "s|/var/lib/vnd-server|$state|g" -e 's|^listen = .*|listen = "127.0.0.1:0"|' \
  "$root/etc/vnd-server/vnd-server.conf" >"$work/vnd-server.conf"
"$root/usr/bin/vnd-server" --config "$work/vnd-server.conf" >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
for _ in $(seq 100); do
  grep -qs escutando "$work/server.out" && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
grep -q 'vnd-server escutando em 127.0.0.1:' "$work/server.out" ||
  fail "o servidor não iniciou com a configuração do pacote: $(cat "$work/server.err")"
[[ $(stat -c %a "$state/server.token" 2>/dev/null) == 600 ]] || fail "token sem modo 0600"
[[ $(stat -c %a "$state/vnd.db" 2>/dev/null) == 600 ]] || fail "banco sem modo 0600"
kill "$server_pid"
wait "$server_pid" || fail "o servidor não terminou bem com SIGTERM"
server_pid=

if ((failures > 0)); then
  echo "$failures verificações falharam" >&2
  exit 1
fi
echo "pacotes verificados: $(basename "$server_deb") $(basename "$desktop_deb")"
