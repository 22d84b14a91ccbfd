# Sourced by the measuring scripts: a scratch folder ($work) and a private X server (Xvfb) on
# $display, both gone when the script exits, and $window_env, the environment that runs the game
# in a window there drawn in software, no GPU renderer (env "${window_env[@]}" velm ...).
work="$(mktemp -d)"
display=":$((100 + RANDOM % 400))"
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
window_env=(DISPLAY="$display" SDL_RENDER_DRIVER=software SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}")
