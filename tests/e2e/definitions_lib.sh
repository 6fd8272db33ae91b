# Writing a hotkey definitions file in the end-to-end tests (source after lib.sh): the file's
# values as its tagged stream holds them.

# One byte; a short string (Windows-1251, at most 255 bytes); a long one (a four-byte length,
# for texts the short form cannot hold; ASCII only); Ctrl and Alt on, Shift and Win off.
hkd_byte() { printf "\\x$(printf %02x "$1")"; }
hkd_string() {
  local LC_ALL=C bytes  # lengths in bytes
  bytes=$(printf '%s' "$1" | iconv -f UTF-8 -t CP1251) || fail "not Windows-1251 text: $1"
  ((${#bytes} <= 255)) || fail "too long for a short string: $1"
  hkd_byte 6
  hkd_byte "${#bytes}"
  printf '%s' "$bytes"
}
hkd_long_string() {
  local LC_ALL=C n=${#1}
  hkd_byte 12
  hkd_byte $((n & 255)); hkd_byte $((n >> 8 & 255)); hkd_byte 0; hkd_byte 0
  printf '%s' "$1"
}
ctrl_alt() { hkd_byte 9; hkd_byte 9; hkd_byte 8; hkd_byte 8; }
