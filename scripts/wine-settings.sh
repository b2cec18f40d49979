#!/bin/bash
# Settings of the current WINEPREFIX. What the program needs anywhere: the
# font faces it asks for ("宋体", "Tahoma" and others) mapped to WenQuanYi
# Micro Hei (Debian's fonts-wqy-microhei); without them its Chinese texts
# show as empty boxes. That is all a user's prefix gets.
#   --tests   also the tests' own prefixes' settings: Wine's X11 driver
#             leaves window management alone (a managed window under Xvfb
#             costs seconds when it is destroyed) and the pointer ungrabbed
#             when a drag confines it (while the program holds the display's
#             grab, the display's pointer does not follow the test driver's
#             moves, and Wine reads it back a tenth of a second later where
#             it stayed), and no debugger starts on a crash, so that a
#             crashing test program fails at once instead of waiting for a
#             debugger forever.
#   --undo-tests  those test settings taken out of a prefix again (an
#             earlier scripts/run.sh wrote them into the user's).
#   --reg FILE  the font settings written as a .reg file, not imported (the
#             zip of scripts/package.sh ships it).
# The .reg file is UTF-16LE so that the Chinese face names survive whatever
# the locale.
# Usage: WINEPREFIX=... scripts/wine-settings.sh [--tests | --undo-tests | --reg FILE]
set -euo pipefail

fonts() {
    local target="WenQuanYi Micro Hei" key face
    for key in 'HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
               'HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements'; do
        printf '[%s]\r\n' "$key"
        for face in "宋体" "新宋体" "黑体" "微软雅黑" "楷体" "仿宋" "SimSun" "NSimSun" "SimHei" \
                    "Microsoft YaHei" "Tahoma" "Arial" "MS Shell Dlg" "MS Shell Dlg 2"; do
            printf '"%s"="%s"\r\n' "$face" "$target"
        done
        printf '\r\n'
    done
}

test_settings() {
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n"GrabPointer"="N"\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug]\r\n"Auto"="1"\r\n"Debugger"=""\r\n\r\n'
}

# Wine's own values of what the tests change: the X11 values unset, its
# debugger started on a crash.
wine_defaults() {
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"=-\r\n"GrabPointer"=-\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug]\r\n"Debugger"="winedbg --auto %%ld %%ld"\r\n\r\n'
}

# Registry text (after the header) as a UTF-16LE .reg file.
reg_file() {
    { printf 'Windows Registry Editor Version 5.00\r\n\r\n'; cat; } |
        iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$1"
}

case ${1:-} in
--reg)
    fonts | reg_file "$2"
    exit 0
    ;;
--tests) settings() { fonts; test_settings; } ;;
--undo-tests) settings() { wine_defaults; } ;;
"") settings() { fonts; } ;;
*) echo "wine-settings: unknown option $1" >&2; exit 2 ;;
esac
reg=$(mktemp --suffix=.reg)
trap 'rm -f "$reg"' EXIT
settings | reg_file "$reg"
wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
