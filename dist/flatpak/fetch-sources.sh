#!/usr/bin/env bash
# Puts the libraries' source tarballs that the Flatpak manifest builds into sources/ beside it, from
# Debian's source packages (apt-get source needs deb-src lines in apt's sources), and checks each
# against the manifest's sha256. Run it before flatpak-builder.
set -euo pipefail
cd "$(dirname "$0")"
manifest=org.example.OrbitHop.json
mkdir -p sources
cd sources
for package in libsdl2 libsdl2-image libsdl2-ttf box2d openal-soft nlohmann-json3 glm libstb cli11; do
  apt-get source --download-only -q "$package" >/dev/null || echo "apt-get source $package failed" >&2
done
cd ..
python3 - "$manifest" <<'PY'
import hashlib, json, os, sys
bad = 0
for module in json.load(open(sys.argv[1]))["modules"]:
    for source in module.get("sources", []):
        if source.get("type") != "archive":
            continue
        path = source["path"]
        if not os.path.exists(path):
            print(f"missing: {path}"); bad += 1; continue
        digest = hashlib.sha256(open(path, "rb").read()).hexdigest()
        if digest != source["sha256"]:
            print(f"checksum differs: {path}"); bad += 1
        else:
            print(f"ok: {path}")
sys.exit(1 if bad else 0)
PY
