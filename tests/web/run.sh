#!/usr/bin/env bash
# The browser test of both web builds: with threads (served with the isolation headers) and
# without. Builds what is missing (scripts/web.sh), installs puppeteer-core from the lock file,
# and runs tests/web/browser-test.mjs against each page in headless Chromium.
#   tests/web/run.sh [--screenshot FILE] [--measure]
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web.sh --build-only >/dev/null
scripts/web.sh --build-only --no-threads >/dev/null
(cd tests/web && npm ci --silent --no-audit --no-fund)
status=0
node tests/web/browser-test.mjs build/web/app --name threads "$@" || status=1
node tests/web/browser-test.mjs build/web-nothreads/app --name no-threads --measure || status=1
exit $status
