#!/usr/bin/env bash
# A private, throw-away MariaDB server for the tests:
#   scripts/mariadb-test-server.sh start|stop|restart DIR
#
# Everything lives in DIR: the data folder DIR/data (created when missing), the socket, pid and log
# files, and what the tests read back: DIR/home/.my.cnf (a test user with a random password and every
# right, mode 0600) and DIR/address ("mysql://127.0.0.1:PORT/"). No option file of the system is read
# (--no-defaults everywhere), no system database or /etc/mysql is touched, and the server listens on
# 127.0.0.1 alone, on a free port.
#
# start    starts the server (a running one in DIR is stopped first); a new port, a new password
# restart  stops and starts it again keeping data, port and password
# stop     shuts the server down and waits for its end; harmless when it is not running
set -euo pipefail

die() {
    echo "mariadb-test-server: $*" >&2
    exit 1
}

usage() {
    echo "usage: $0 start|stop|restart DIR" >&2
    exit 2
}

[[ $# -eq 2 ]] || usage
action=$1
[[ -n "$2" ]] || usage
dir=$(realpath -m -- "$2")

data="$dir/data"
sock="$dir/mariadb.sock"
pidfile="$dir/mariadb.pid"
log="$dir/mariadb.log"
portfile="$dir/port"
home="$dir/home"
cnf="$home/.my.cnf"
addressfile="$dir/address"
test_user=orvtest

# A unix socket path is limited to 107 bytes.
((${#sock} < 100)) || die "the folder $dir is too deep for a socket path; use a shorter one"

for tool in mariadbd mariadb-install-db mariadb; do
    command -v "$tool" >/dev/null || [[ -x /usr/sbin/$tool ]] ||
        die "$tool is missing (scripts/install-deps.sh --tests installs it)"
done
mariadbd_bin=$(command -v mariadbd || echo /usr/sbin/mariadbd)
detach=
if command -v setsid >/dev/null; then
    detach=setsid
fi

# The server runs as the current user; mariadbd refuses root unless told so.
run_as=()
if [[ $(id -u) -eq 0 ]]; then
    run_as=(--user=root)
fi
os_user=$(id -un)

# Settings for a server that holds nothing worth keeping: small, no binary log, no flush per commit.
# The same for the data folder's creation and every start, so both agree on the InnoDB files.
server_options=(
    --datadir="$data"
    --tmpdir="$dir/tmp"
    --innodb-buffer-pool-size=64M
    --innodb-log-file-size=32M
    --innodb-flush-log-at-trx-commit=2
    --innodb-doublewrite=0
    --innodb-buffer-pool-dump-at-shutdown=0
    --innodb-buffer-pool-load-at-startup=0
    --skip-log-bin
    --performance-schema=OFF
    --skip-name-resolve
)

# True while the process lives. An ended server stays a zombie until its parent (whoever adopted it)
# reaps it; that counts as ended.
alive() {
    local state
    state=$(sed -n 's/^State:[[:space:]]*\([A-Z]\).*/\1/p' "/proc/$1/status" 2>/dev/null) || return 1
    [[ -n "$state" && "$state" != Z && "$state" != X ]]
}

# The pid of the server running on DIR's data folder, or nothing.
running_pid() {
    [[ -f "$pidfile" ]] || return 0
    local pid
    pid=$(tr -dc '0-9' <"$pidfile")
    [[ -n "$pid" ]] && alive "$pid" || return 0
    # Only a mariadbd of this data folder counts: a stale pid file may name somebody else's process.
    if tr '\0' '\n' <"/proc/$pid/cmdline" | grep -qxF -- "--datadir=$data"; then
        echo "$pid"
    fi
}

admin_sql() {
    mariadb --no-defaults --protocol=socket --socket="$sock" -u "$os_user" --batch --skip-column-names -e "$1"
}

stop_server() {
    local pid
    pid=$(running_pid)
    if [[ -z "$pid" ]]; then
        rm -f "$pidfile"
        return 0
    fi
    kill -TERM "$pid" 2>/dev/null || true
    # A clean shutdown flushes InnoDB; give it time, then insist.
    for _ in $(seq 600); do
        alive "$pid" || break
        sleep 0.1
    done
    if alive "$pid"; then
        echo "mariadb-test-server: the server (pid $pid) did not stop in 60 s; killing it" >&2
        kill -KILL "$pid" 2>/dev/null || true
        for _ in $(seq 100); do
            alive "$pid" || break
            sleep 0.1
        done
        ! alive "$pid" || die "the server (pid $pid) does not end"
    fi
    rm -f "$pidfile" "$sock"
}

port_is_free() {
    local port=$1
    if command -v ss >/dev/null; then
        [[ -z "$(ss -Htln "sport = :$port" 2>/dev/null)" ]] || return 1
    fi
    # Nobody answers there either.
    ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null
}

pick_port() {
    local port
    for _ in $(seq 50); do
        port=$((20000 + RANDOM % 40000))
        if port_is_free "$port"; then
            echo "$port"
            return 0
        fi
    done
    die "no free TCP port found on 127.0.0.1"
}

install_data() {
    [[ -d "$data/mysql" ]] && return 0
    rm -rf "$data"
    mkdir -p "$data"
    if ! mariadb-install-db --no-defaults "${run_as[@]}" --auth-root-authentication-method=socket \
        --auth-root-socket-user="$os_user" --skip-test-db "${server_options[@]}" >"$dir/install.log" 2>&1; then
        rm -rf "$data"
        die "mariadb-install-db failed; see $dir/install.log"
    fi
}

# Starts mariadbd on `port`; 0 when it answers, 2 when the port was taken, 1 on any other failure.
launch() {
    local port=$1 pid
    rm -f "$sock" "$pidfile"
    : >"$log"
    # A session of its own: the server outlives this script and the test run that started it.
    $detach "$mariadbd_bin" --no-defaults "${run_as[@]}" "${server_options[@]}" \
        --socket="$sock" --pid-file="$pidfile" --log-error="$log" \
        --bind-address=127.0.0.1 --port="$port" </dev/null >/dev/null 2>&1 &
    pid=$!
    disown "$pid" 2>/dev/null || true
    for _ in $(seq 600); do
        if ! alive "$pid"; then
            grep -qiE "bind on tcp/ip port|address already in use" "$log" && return 2
            return 1
        fi
        if [[ -S "$sock" ]] && admin_sql "SELECT 1" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    return 1
}

random_password() {
    head -c 18 /dev/urandom | od -An -tx1 | tr -d ' \n'
}

write_client_files() {
    local port=$1 password=$2
    mkdir -p "$home"
    chmod 0700 "$home"
    local tmp="$cnf.new"
    (
        umask 077
        printf '[client]\nuser=%s\npassword=%s\n' "$test_user" "$password" >"$tmp"
    )
    chmod 0600 "$tmp"
    mv -f "$tmp" "$cnf"
    printf 'mysql://127.0.0.1:%s/\n' "$port" >"$addressfile.new"
    mv -f "$addressfile.new" "$addressfile"
}

start_server() {
    local keep=$1 port password status
    if [[ $keep == yes ]]; then
        [[ -f "$portfile" && -f "$cnf" && -d "$data/mysql" ]] || die "nothing to restart in $dir: start it first"
    fi
    mkdir -p "$dir" "$dir/tmp"
    chmod 0700 "$dir"
    stop_server
    install_data

    if [[ $keep == yes ]]; then
        port=$(tr -dc '0-9' <"$portfile")
        password=$(sed -n 's/^password=//p' "$cnf")
        [[ -n "$port" && -n "$password" ]] || die "$portfile or $cnf is damaged; use start"
        status=0
        launch "$port" || status=$?
        ((status == 0)) || die "the server did not start again on port $port; see $log"
    else
        password=$(random_password)
        status=1
        for _ in $(seq 10); do
            port=$(pick_port)
            status=0
            launch "$port" || status=$?
            ((status == 2)) || break # any failure but a taken port is final
        done
        ((status == 0)) || die "the server did not start; see $log"
        echo "$port" >"$portfile"
    fi

    # The test user may not yet exist, or may come from an earlier start with another password.
    if ! admin_sql "CREATE USER IF NOT EXISTS '$test_user'@'127.0.0.1' IDENTIFIED BY '$password';
                    CREATE USER IF NOT EXISTS '$test_user'@'localhost' IDENTIFIED BY '$password';
                    ALTER USER '$test_user'@'127.0.0.1' IDENTIFIED BY '$password';
                    ALTER USER '$test_user'@'localhost' IDENTIFIED BY '$password';
                    GRANT ALL PRIVILEGES ON *.* TO '$test_user'@'127.0.0.1' WITH GRANT OPTION;
                    GRANT ALL PRIVILEGES ON *.* TO '$test_user'@'localhost' WITH GRANT OPTION;" 2>"$dir/admin.log"; then
        stop_server
        die "cannot create the test user; see $dir/admin.log"
    fi
    write_client_files "$port" "$password"
    # The new credentials, as the tests will use them, over TCP.
    if ! mariadb --defaults-file="$cnf" --protocol=tcp -h 127.0.0.1 -P "$port" -e "SELECT 1" >/dev/null 2>"$dir/admin.log"; then
        stop_server
        die "the test user cannot log in over TCP; see $dir/admin.log"
    fi
    echo "mariadb-test-server: running on 127.0.0.1:$port (pid $(running_pid)), data in $data"
}

case "$action" in
start) start_server no ;;
restart) start_server yes ;;
stop)
    [[ -d "$dir" ]] || exit 0
    stop_server
    ;;
*) usage ;;
esac
