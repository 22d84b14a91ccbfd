#!/usr/bin/env bash
# Makes the bundled clips with ffmpeg from its own generated sources (no outside footage):
#   Animation_Clips/anim_01..03.webm  480x480, 2-3 s, VP8, silent (animation cells and popovers)
#   Video/clip_01..03.webm            720x1280, 4 s, VP8 + Vorbis (the video popover); both move over
#                                     a bundled background (the typhoon, the lamp room) with a piece
#                                     of the bundled music, so run sounds.sh and velm-artgen first.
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

# clip_01: lightning over the sea. A slow push in on the typhoon of the bundled art (bg_06); two
# flashes light the whole picture, the thunder rolls in under the tense music just after the first.
"${FF[@]}" -loop 1 -framerate 24 -i "$assets/Atlas/Images/bg_06.png" \
  -i "$assets/Sounds/bgm_tension.ogg" -i "$assets/Sounds/efm_thunder.ogg" -t 4 \
  -filter_complex "[0:v]zoompan=z='1+0.002*on':x='iw/2-(iw/zoom/2)':y='ih/2-(ih/zoom/2)':d=1:s=720x1280:fps=24,\
eq=eval=frame:brightness='0.42*exp(-pow((t-0.9)*14\\,2))+0.3*exp(-pow((t-1.25)*18\\,2))+0.35*exp(-pow((t-2.7)*12\\,2))',\
format=yuv420p[v];\
[2:a]adelay=1100:all=1,volume=1.6[thunder];[1:a][thunder]amix=inputs=2:duration=first:normalize=0,\
afade=t=out:st=3.2:d=0.8[a]" \
  -map "[v]" -map "[a]" "${VP8[@]}" -c:a libvorbis -q:a 2 -ac 1 -shortest "$assets/Video/clip_01.webm"

# clip_02: the lamp catching fire. The lamp room of the bundled art (bg_07) starts dark; the flame
# sputters, then takes and the warm light fills the room, over the night music.
"${FF[@]}" -loop 1 -framerate 24 -i "$assets/Atlas/Images/bg_07.png" \
  -i "$assets/Sounds/bgm_night.ogg" -t 4 \
  -filter_complex "[0:v]zoompan=z='1.12-0.0012*on':x='iw/2-(iw/zoom/2)':y='ih*0.62-(ih/zoom/2)':d=1:s=720x1280:fps=24,\
eq=eval=frame:brightness='-0.5*max(0\\,1-t/2.2)+0.06*sin(t*41)*max(0\\,1-t/3)+0.12*exp(-pow((t-0.7)*9\\,2))':\
saturation='0.4+0.6*min(1\\,t/2.2)',\
vignette=eval=frame:x0=w/2:y0=h*0.72:angle='1.5-1.2*min(1\\,t/2.4)',format=yuv420p[v];\
[1:a]afade=t=in:st=0:d=0.6,afade=t=out:st=3.2:d=0.8[a]" \
  -map "[v]" -map "[a]" "${VP8[@]}" -c:a libvorbis -q:a 2 -ac 1 -shortest "$assets/Video/clip_02.webm"

# clip_03: the first official watch. The lamp room at dusk (bg_09) brightens as the lamp takes, and
# the light sweeps across the panes like the beam going round, over the hopeful music.
"${FF[@]}" -loop 1 -framerate 24 -i "$assets/Atlas/Images/bg_09.png" \
  -i "$assets/Sounds/bgm_hope.ogg" -t 4 \
  -filter_complex "[0:v]zoompan=z='1.05+0.0008*on':x='iw/2-(iw/zoom/2)':y='ih*0.55-(ih/zoom/2)':d=1:s=720x1280:fps=24,\
eq=eval=frame:brightness='-0.3*max(0\\,1-t/1.5)+0.1*pow(sin(t*PI*0.75)\\,6)',\
vignette=eval=frame:x0='w*(0.5+0.4*sin(t*PI*0.75))':y0=h*0.45:angle=0.9,format=yuv420p[v];\
[1:a]afade=t=in:st=0:d=0.6,afade=t=out:st=3.2:d=0.8[a]" \
  -map "[v]" -map "[a]" "${VP8[@]}" -c:a libvorbis -q:a 2 -ac 1 -shortest "$assets/Video/clip_03.webm"

echo "clips: wrote $(ls "$assets"/Animation_Clips/*.webm "$assets"/Video/*.webm | wc -l) files"
