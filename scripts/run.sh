#!/usr/bin/env bash
# Installs what is missing, builds and starts Zelcor. The first argument, when given, is the
# brand to start as, i.e. the launcher the build put beside the program (see README.md):
#   bash scripts/run.sh Qor-CU
# Further arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
launchers="zelcor Tornel-CU Qor-CU Kvr-CU Wyd-CU Sarn-CU Pelk-CU"
brand=zelcor
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  brand="$1"
  shift
fi
case " $launchers " in
  *" $brand "*) ;;
  *) echo "Unknown brand \"$brand\"; start one of: $launchers" >&2; exit 2 ;;
esac
bash scripts/deps.sh
bash scripts/build.sh
exec "./build/app/$brand" "$@"
