#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Stands in for festival --pipe: answers the engine's start and its choice of
# voice as festival does, and every request to speak as FAKE_FESTIVAL says:
# "crash" dies of a segmentation fault, "hang" never answers, "babble"
# answers with something that is no sound, anything else answers with four
# samples of a 32000 Hz RIFF file.
while IFS= read -r line; do
    case $line in
    '(orv.answer "ORV-READY")'*) echo ORV-READY ;;
    '(unwind-protect (begin (voice_'*) echo ORV-VOICE ;;
    '(orv.say '*)
        case $FAKE_FESTIVAL in
        crash) kill -SEGV $$ ;;
        hang) exec sleep 600 ;;
        babble) printf 'ORV-WAVE\nRIFF, but nothing a sound file would be\n' ;;
        *) printf 'ORV-WAVE\nRIFF\054\0\0\0WAVEfmt \020\0\0\0\001\0\001\0\000\175\0\0\000\372\0\0\002\0\020\0data\010\0\0\0\001\0\002\0\003\0\004\0' ;;
        esac
        ;;
    esac
done
