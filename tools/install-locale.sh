#!/usr/bin/env bash
# Generates the locale named on the command line (such as de_DE.UTF-8) unless it is
# there already.
set -euo pipefail
locale=$1
normalised=$(tr '[:upper:]' '[:lower:]' <<<"${locale/UTF-8/utf8}")
locale -a | tr '[:upper:]' '[:lower:]' | grep -qxF "$normalised" && exit 0
echo "Generating the locale $locale"
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" sed -i "s/^# *\(${locale} \)/\1/" /etc/locale.gen
grep -q "^${locale} " /etc/locale.gen || echo "${locale} ${locale#*.}" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
"${sudo_cmd[@]}" locale-gen
