#!/bin/sh
# Runs a command beside a private speech-dispatcher service, then stops the
# service by its pid. The service speaks Brazilian Portuguese with espeak-ng
# into libao's null driver (no sound card needed) and logs every text it is
# given into $SPEECHD_LOG_DIR/speech-dispatcher.log.
#
# With PAVODIN_SPEECHD_REALTIME=1 the sound goes to a private PulseAudio's
# null sink instead, which takes it at the pace it is heard: libao's null
# driver takes it as fast as it is made, so a sentence there ends within
# milliseconds, before anything outside can act on it while it sounds.
#
# usage: with_speechd.sh COMMAND [ARGUMENT...]
# The command sees SPEECHD_ADDRESS, XDG_RUNTIME_DIR, HOME and SPEECHD_LOG_DIR
# pointing at the private service, and the service's pid in SPEECHD_PID (to
# stop and continue it); its exit code is returned.
set -u
work=$(mktemp -d "${TMPDIR:-/tmp}/pavodin-speechd.XXXXXX") || exit 1
server=""
pulse=""
stop() {
  if [ -n "$server" ] && kill -0 "$server" 2>/dev/null; then
    kill "$server"
    wait "$server" 2>/dev/null
  fi
  if [ -n "$pulse" ] && kill -0 "$pulse" 2>/dev/null; then
    kill "$pulse"
    wait "$pulse" 2>/dev/null
  fi
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT TERM

mkdir -p "$work/home" "$work/run" "$work/log" || exit 1
chmod 700 "$work/run"
cp -r /etc/speech-dispatcher "$work/conf" || exit 1
if [ -n "${PAVODIN_SPEECHD_REALTIME:-}" ]; then
  HOME="$work/home" XDG_RUNTIME_DIR="$work/run" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --disable-shm=yes --log-target=file:"$work/log/pulseaudio.log" -L "module-null-sink sink_name=null" \
    -L "module-native-protocol-unix socket=$work/run/pulse.sock auth-anonymous=1" &
  pulse=$!
  tries=0
  until [ -S "$work/run/pulse.sock" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$pulse" 2>/dev/null; then
      echo "with_speechd.sh: pulseaudio did not start" >&2
      cat "$work/log/pulseaudio.log" >&2 2>/dev/null
      exit 1
    fi
    sleep 0.1
  done
  export PULSE_SERVER="unix:$work/run/pulse.sock"
  printf '\nAudioOutputMethod "pulse"\n' \
    >> "$work/conf/speechd.conf"
else
  printf '\nAudioOutputMethod "libao"\n' >> "$work/conf/speechd.conf"
fi
cat >> "$work/conf/speechd.conf" <<'CONF'
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "pt-BR"
CONF
echo "default_driver=null" > "$work/home/.libao"

# libspeechd splits the service's replies with one strstr per line; the
# AddressSanitizer check of strstr measures the whole rest of the reply each
# time, which makes listing thousands of voices take many minutes.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strstr=0"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" SPEECHD_LOG_DIR="$work/log"
export SPEECHD_ADDRESS="unix_socket:$work/run/speechd.sock"
speech-dispatcher -s -t 0 -l 5 -C "$work/conf" -S "$work/run/speechd.sock" -L "$work/log" -P "$work/pid" \
  > "$work/log/stdout" 2>&1 &
server=$!

# The socket appears once the output module is loaded.
tries=0
until [ -S "$work/run/speechd.sock" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 300 ] || ! kill -0 "$server" 2>/dev/null; then
    echo "with_speechd.sh: speech-dispatcher did not start" >&2
    cat "$work/log/stdout" "$work/log/speech-dispatcher.log" >&2 2>/dev/null
    exit 1
  fi
  sleep 0.1
done

export SPEECHD_PID="$server"
"$@"
rc=$?
# A command that stopped the service and failed before continuing it.
kill -CONT "$server" 2>/dev/null
exit $rc
