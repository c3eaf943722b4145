# wait_for SECONDS COMMAND...: runs the command every twentieth of a second until it succeeds;
# fails once the given seconds have passed. Sourced by the scripts that drive the program.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}
