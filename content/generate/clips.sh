#!/usr/bin/env bash
# Makes the bundled clips with ffmpeg from its own generated sources (no outside footage):
#   Animation_Clips/anim_01..03.webm  480x480, 2-3 s, VP8, silent (animation cells and popovers)
#   Video/clip_01..02.webm            720x1280, 4 s, VP8 + Vorbis (the video popover); the sound is
#                                     a piece of the bundled music and clip_01 pans over a bundled
#                                     background, so run sounds.sh and velm-artgen first.
# Usage: content/generate/clips.sh [assets folder]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
assets="${1:-$here/../assets}"
mkdir -p "$assets/Animation_Clips" "$assets/Video"

# One thread and fixed settings keep the encoder's output the same from run to run.
FF=(ffmpeg -hide_banner -loglevel error -y -threads 1)
VP8=(-c:v libvpx -b:v 300k -crf 30 -deadline good -cpu-used 2 -auto-alt-ref 0 -pix_fmt yuv420p
     -fflags +bitexact -flags:v +bitexact -threads 1)
# The night-city palette: deep blue to violet, with a warm pink accent.
ripple='r=hypot(X-W/2\,Y-H/2)'

# anim_01: soft rings spreading from the middle, like a ripple on dark water.
"${FF[@]}" -f lavfi -i "color=c=0x141a33:s=480x480:r=24:d=2.5,format=yuv444p,geq=\
lum='40+60*pow(0.5+0.5*sin(hypot(X-W/2\,Y-H/2)/14-T*7)\,3)*exp(-hypot(X-W/2\,Y-H/2)/260)':\
cb='150+10*sin(T*2)':cr='140+25*pow(0.5+0.5*sin(hypot(X-W/2\,Y-H/2)/14-T*7)\,3)'" \
  "${VP8[@]}" -an "$assets/Animation_Clips/anim_01.webm"

# anim_02: slow colour gradients turning, the mood light of a dream.
"${FF[@]}" -f lavfi -i "gradients=s=480x480:r=24:d=3:c0=0x1b1f4a:c1=0x6c3aa6:c2=0xe86a92:c3=0x24365e:nb_colors=4:speed=0.03:seed=7" \
  "${VP8[@]}" -an "$assets/Animation_Clips/anim_02.webm"

# anim_03: a pulse, like a heartbeat on a screen.
"${FF[@]}" -f lavfi -i "color=c=0x0f1428:s=480x480:r=24:d=2,format=yuv444p,geq=\
lum='25+200*exp(-pow(hypot(X-W/2\,Y-H/2)-(60+40*pow(sin(T*PI*1.5)\,8)),2)/120)':\
cb='128+40*exp(-pow(hypot(X-W/2\,Y-H/2)-(60+40*pow(sin(T*PI*1.5)\,8)),2)/300)':\
cr='128+70*exp(-pow(hypot(X-W/2\,Y-H/2)-(60+40*pow(sin(T*PI*1.5)\,8)),2)/300)'" \
  "${VP8[@]}" -an "$assets/Animation_Clips/anim_03.webm"

# clip_01: a slow push in on the moonlit sea of the bundled art (bg_04), over the dream music.
"${FF[@]}" -loop 1 -framerate 24 -i "$assets/Atlas/Images/bg_04.png" \
  -i "$assets/Sounds/bgm_dream.ogg" -t 4 \
  -vf "zoompan=z='1+0.0025*on':x='iw/2-(iw/zoom/2)':y='ih/2-(ih/zoom/2)':d=1:s=720x1280:fps=24,format=yuv420p" \
  "${VP8[@]}" -c:a libvorbis -q:a 2 -ac 1 -af "afade=t=out:st=3.2:d=0.8" -shortest "$assets/Video/clip_01.webm"

# clip_02: city-light gradients drifting, over the night music.
"${FF[@]}" -f lavfi -i "gradients=s=720x1280:r=24:d=4:c0=0x0d1226:c1=0x2b2f6b:c2=0xf2a65a:c3=0x3a1f4d:nb_colors=4:speed=0.02:seed=3" \
  -i "$assets/Sounds/bgm_night.ogg" -t 4 \
  "${VP8[@]}" -c:a libvorbis -q:a 2 -ac 1 -af "afade=t=out:st=3.2:d=0.8" -shortest "$assets/Video/clip_02.webm"

echo "clips: wrote $(ls "$assets"/Animation_Clips/*.webm "$assets"/Video/*.webm | wc -l) files"
