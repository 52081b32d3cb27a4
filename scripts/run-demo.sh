#!/usr/bin/env bash
# Starts vnd-server on loopback over the demo database in .data/ (created on first use), opens
# vnd-host logged in as demo operator 000000000001 at branch 0001, and stops the server when
# the window closes.
#   scripts/run-demo.sh [--xvfb] [vnd-host options...]
# --xvfb runs the window inside a virtual X display (xvfb-run). Other options go to vnd-host,
# e.g. `--snapshot docs/screens` writes the pictures of the main screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VND_BUILD_DIR:-$root/build/release}
server=$build/server/vnd-server
host=$build/host/vnd-host
data=$root/.data

xvfb=false
host_args=()
for arg in "$@"; do
  if [[ $arg == --xvfb ]]; then xvfb=true; else host_args+=("$arg"); fi
done

if ! $xvfb && [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  cat >&2 <<'TEXT'
Não há tela gráfica: $DISPLAY e $WAYLAND_DISPLAY estão vazios.
Para abrir a janela numa tela virtual (Xvfb), rode:
    ./run --xvfb
Para gravar as imagens da tela principal sem tela gráfica:
    ./run --xvfb --snapshot docs/screens
TEXT
  exit 1
fi

mkdir -p "$data"
chmod 700 "$data"
database="sqlite:$data/vnd.db"

# The host's configuration: the cipher key of stored passwords is made once and kept.
config=$data/vnd-host.ini
if [[ ! -f $config ]]; then
  (umask 077 && printf 'cipher-key=%s\n' "$(head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n')" >"$config")
fi

server_out=$(mktemp)
"$server" --db "$database" --data-dir "$data" --listen 127.0.0.1:0 --demo \
  >"$server_out" 2>>"$data/server.log" &
server_pid=$!
stop_server() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  rm -f "$server_out"
}
trap stop_server EXIT

# The server says "vnd-server escutando em HOST:PORT" once it answers; the first start also
# creates the demo company, which takes a few seconds.
port=
for _ in $(seq 1 600); do
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "vnd-server não iniciou; veja $data/server.log" >&2
    tail -n 5 "$data/server.log" >&2 || true
    exit 1
  fi
  port=$(sed -n 's/^vnd-server escutando em 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$server_out")
  [[ -n $port ]] && break
  sleep 0.1
done
if [[ -z $port ]]; then
  echo "vnd-server não respondeu em 60 s; veja $data/server.log" >&2
  exit 1
fi
echo "vnd-server em 127.0.0.1:$port (log em $data/server.log)"

command=("$host" --config "$config" --server "127.0.0.1:$port" --token-file "$data/server.token"
  --db "$database" --operator 000000000001 --branch 0001 "${host_args[@]}")
if $xvfb; then
  xvfb-run -a -s "-screen 0 1366x768x24" "${command[@]}"
else
  "${command[@]}"
fi
