#!/bin/bash
# Starts or stops a Firebird server on 127.0.0.1 for the network tests.
#   fbserver.sh start DIR   sets a fresh SYSDBA password, starts the server if it is not running,
#                           and writes DIR/servidor.env (password and a folder the server can use)
#   fbserver.sh stop DIR    stops the server if this script started it
set -eu
action=$1
dir=$2
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

port_open() {
    (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null
}

case "$action" in
start)
    mkdir -p "$dir/bancos"
    chmod 1777 "$dir/bancos"
    password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
    echo "ALTER USER SYSDBA PASSWORD '$password'; COMMIT;" | \
        $SUDO isql-fb -q -user SYSDBA /var/lib/firebird/3.0/system/security3.fdb >/dev/null
    if ! port_open; then
        $SUDO /usr/sbin/fbguard -daemon -forever -pidfile "$dir/fbguard.pid"
        touch "$dir/iniciado-aqui"
    fi
    i=0
    until port_open; do
        i=$((i + 1))
        if [ $i -gt 200 ]; then echo "Servidor Firebird nao respondeu em 127.0.0.1:3050" >&2; exit 1; fi
        sleep 0.05
    done
    printf 'MIRTELO_FB_PASSWORD=%s\nMIRTELO_FB_DIR=%s\n' "$password" "$dir/bancos" > "$dir/servidor.env"
    chmod 600 "$dir/servidor.env"
    ;;
stop)
    if [ -f "$dir/iniciado-aqui" ]; then
        [ -f "$dir/fbguard.pid" ] && $SUDO kill "$(cat "$dir/fbguard.pid")" 2>/dev/null || true
        $SUDO pkill -x firebird 2>/dev/null || true
        # Wait for the server to let go of its port, so the next start finds it free.
        i=0
        while pgrep -x firebird >/dev/null && [ $i -lt 100 ]; do i=$((i + 1)); sleep 0.05; done
        rm -f "$dir/iniciado-aqui" "$dir/fbguard.pid"
    fi
    rm -f "$dir/servidor.env"
    ;;
*)
    echo "uso: $0 start|stop DIR" >&2; exit 2 ;;
esac
