#!/usr/bin/env bash
# Installs what is needed, builds everything and starts Velmora.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec build/bin/Velmora.exe "$@"
