#!/bin/bash
# Settings of the current WINEPREFIX for the tests: maps the font faces the
# program asks for to installed CJK fonts, makes Wine's X11 driver leave
# window management alone (a managed window under Xvfb costs seconds when it
# is destroyed) and the pointer ungrabbed when a drag confines it (while the
# program holds the display's grab, the display's pointer does not follow the
# test driver's moves, and Wine reads it back a tenth of a second later where
# it stayed), and starts no debugger on a crash, so that a crashing test
# program fails at once instead of waiting for a debugger forever. The .reg file is UTF-16LE so that the Chinese face names
# survive whatever the locale.
set -euo pipefail
reg=$(mktemp --suffix=.reg)
trap 'rm -f "$reg"' EXIT
target="WenQuanYi Micro Hei"
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    for key in 'HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
               'HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements'; do
        printf '[%s]\r\n' "$key"
        for face in "宋体" "新宋体" "黑体" "微软雅黑" "楷体" "仿宋" "SimSun" "NSimSun" "SimHei" \
                    "Microsoft YaHei" "Tahoma" "Arial" "MS Shell Dlg" "MS Shell Dlg 2"; do
            printf '"%s"="%s"\r\n' "$face" "$target"
        done
        printf '\r\n'
    done
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n"GrabPointer"="N"\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug]\r\n"Auto"="1"\r\n"Debugger"=""\r\n\r\n'
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
