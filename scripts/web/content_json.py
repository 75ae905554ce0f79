"""What the scripts that make the page's copy of the content read from it: the strings of its JSON files."""

import json
import os


def content_strings(folder):
    """Every string, member names included, of every JSON file under `folder`."""
    found = set()

    def walk(value):
        if isinstance(value, str):
            found.add(value)
        elif isinstance(value, list):
            for v in value:
                walk(v)
        elif isinstance(value, dict):
            for k, v in value.items():
                found.add(k)
                walk(v)

    for top, _, files in os.walk(folder):
        for name in files:
            if name.endswith(".json"):
                with open(os.path.join(top, name), encoding="utf-8") as f:
                    walk(json.load(f))
    return found
