#!/bin/sh
# Fails when a source file includes a module that is not below its own. Each module has a
# level; a file may include its own module and modules of a lower level only.
cd "$(dirname "$0")/.." || exit 2
level() {
    case "$1" in
    platform) echo 0 ;;
    common) echo 1 ;;
    form | shell) echo 2 ;;
    text | documents | extract | print) echo 3 ;;
    editor | addendum) echo 4 ;;
    menu | pdf) echo 5 ;;
    programs) echo 9 ;;
    *) echo -1 ;;
    esac
}
status=0
for file in $(git ls-files 'src/*.cpp' 'src/*.h'); do
    own=$(echo "$file" | cut -d/ -f2)
    own_level=$(level "$own")
    for inc in $(sed -n 's|^#include "\([a-z_]*\)/.*"|\1|p' "$file" | sort -u); do
        [ "$inc" = "$own" ] && continue
        inc_level=$(level "$inc")
        if [ "$inc_level" -lt 0 ] || [ "$inc_level" -ge "$own_level" ]; then
            echo "$file includes $inc/, which is not below $own/" >&2
            status=1
        fi
    done
done
# Only the platform touches the host: POSIX, terminal and curses headers stay in src/platform/.
if git ls-files 'src/*.cpp' 'src/*.h' | grep -v '^src/platform/' |
    xargs grep -lE '#include <(unistd|fcntl|termios|curses|ncurses|term|signal|sys/[a-z_]*)\.h>' 2>/dev/null; then
    echo "host headers outside src/platform/ (files above)" >&2
    status=1
fi
exit $status
