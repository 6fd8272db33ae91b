#!/usr/bin/env bash
# Two minutes of the soak (bench/soak.sh): both monitors every second, hide/show cycles, no
# growth of GDI objects, windows, menus, icons or private memory after the warm-up.
exec bash "$(dirname "${BASH_SOURCE[0]}")/../../bench/soak.sh" 2
