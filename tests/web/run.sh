#!/usr/bin/env bash
# The browser test of both web builds in headless Chromium: with threads, served with the
# cross-origin isolation headers threads need, and without threads, served without them as a
# plain host would. Builds what is missing (scripts/web.sh) and installs puppeteer-core from
# its lock file. Options (--measure, --screenshot FILE, ...) go to tests/web/browser-test.mjs
# for the build with threads.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web.sh --build-only
scripts/web.sh --build-only --no-threads
(cd tests/web && npm ci --silent --no-audit --no-fund)
status=0
node tests/web/browser-test.mjs build/web/app --name threads "$@" || status=1
node tests/web/browser-test.mjs build/web-nothreads/app --name no-threads --no-isolation || status=1
exit $status
