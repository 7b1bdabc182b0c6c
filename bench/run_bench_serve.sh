#!/usr/bin/env bash
# Builds the serving benchmark in Release and runs it against nginx, which is
# installed (Debian package) when missing. The benchmark starts nginx itself
# on 127.0.0.1 with a temporary configuration and stops it at its end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps

if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
if [ ! -x /usr/sbin/nginx ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends nginx
  # Where the package's own service was started on installing, it is not
  # needed: the benchmark runs its own nginx.
  if [ -s /run/nginx.pid ]; then
    $SUDO /usr/sbin/nginx -s stop || true
  fi
fi

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --target bench_serve
build/release/bench/bench_serve /usr/sbin/nginx
