#!/usr/bin/env python3
# Writes the slush decoration pictures into assets/art (run tools/scenegen/generate).
# The toppings, straws, lid, cup, slush, buttons and background share one palette and outline.
import math, os, random, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import INK, write  # noqa: E402
def svg(name,w,h,body,defs=''):
    s=f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
    if defs: s+=f'<defs>{defs}</defs>\n'
    s+=body+'\n</svg>\n'
    write(f'art/{name}.svg',s)
def lg(id,c1,c2,x1=0,y1=0,x2=0,y2=1):
    return f'<linearGradient id="{id}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"><stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></linearGradient>'
def rg(id,c1,c2,cx=0.35,cy=0.3,r=0.8):
    return f'<radialGradient id="{id}" cx="{cx}" cy="{cy}" r="{r}"><stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></radialGradient>'
def st(w=5): return f'stroke="{INK}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'
def hl(x,y,rx,ry,rot=-30,op=0.7):
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" transform="rotate({rot} {x} {y})" fill="#FFFFFF" opacity="{op}"/>'
def shadow(cx,cy,rx,ry): return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{INK}" opacity="0.18"/>'
def star(cx,cy,r1,r2,n=5,rot=-90):
    pts=[]
    for i in range(2*n):
        r=r1 if i%2==0 else r2
        a=math.radians(rot+i*180/n)
        pts.append(f'{cx+r*math.cos(a):.1f},{cy+r*math.sin(a):.1f}')
    return ' '.join(pts)

T=120
fruits={}
# 1 strawberry
fruits['strawberry']=(lg('g','#FF9AA8','#F25C5C'),
 f'<path d="M60 108 C30 95 14 62 22 44 C30 30 48 32 60 36 C72 32 90 30 98 44 C106 62 90 95 60 108 Z" fill="url(#g)" {st()}/>'
 +''.join(f'<ellipse cx="{x}" cy="{y}" rx="2.6" ry="4" fill="#FFE066" stroke="{INK}" stroke-width="1.5"/>' for x,y in [(42,55),(60,52),(78,55),(50,72),(70,72),(60,88),(38,70),(82,70)])
 +f'<path d="M40 34 L48 18 L56 30 L62 12 L68 30 L76 18 L82 34 C70 40 52 40 40 34 Z" fill="#4CC46A" {st(4)}/>'+hl(40,50,8,5))
# 2 orange slice
fruits['orange_slice']=(rg('g','#FFD39A','#FF9A3C'),
 f'<circle cx="60" cy="60" r="48" fill="#FF9A3C" {st()}/><circle cx="60" cy="60" r="39" fill="#FFF3D6"/><circle cx="60" cy="60" r="35" fill="url(#g)"/>'
 +''.join(f'<line x1="60" y1="60" x2="{60+35*math.cos(math.radians(a)):.1f}" y2="{60+35*math.sin(math.radians(a)):.1f}" stroke="#FFF3D6" stroke-width="4"/>' for a in range(0,360,45))
 +'<circle cx="60" cy="60" r="5" fill="#FFF3D6"/>'+hl(40,38,10,5))
# 3 kiwi
fruits['kiwi_slice']=(rg('g','#C8F08A','#7FE0B0'),
 f'<ellipse cx="60" cy="60" rx="48" ry="44" fill="#9C7A4A" {st()}/><ellipse cx="60" cy="60" rx="40" ry="36" fill="url(#g)"/><ellipse cx="60" cy="60" rx="14" ry="11" fill="#F4FBE4"/>'
 +''.join(f'<ellipse cx="{60+24*math.cos(math.radians(a)):.1f}" cy="{60+21*math.sin(math.radians(a)):.1f}" rx="2.2" ry="3.6" transform="rotate({a+90} {60+24*math.cos(math.radians(a)):.1f} {60+21*math.sin(math.radians(a)):.1f})" fill="{INK}"/>' for a in range(0,360,30))
 +hl(40,40,9,5))
# 4 cherries
fruits['cherries']=(rg('g','#FF8A8A','#C8324A'),
 f'<path d="M38 80 C44 50 56 30 72 16 M84 78 C80 52 76 34 72 16" fill="none" stroke="#4CC46A" stroke-width="5" stroke-linecap="round"/><path d="M72 16 C82 8 96 12 100 20 C90 24 80 22 72 16 Z" fill="#4CC46A" {st(3)}/>'
 +f'<circle cx="38" cy="84" r="22" fill="url(#g)" {st()}/><circle cx="84" cy="82" r="22" fill="url(#g)" {st()}/>'+hl(30,76,6,4)+hl(76,74,6,4))
# 5 banana slice
fruits['banana_slice']=(rg('g','#FFF7C9','#FFE066'),
 f'<ellipse cx="60" cy="60" rx="46" ry="42" fill="#FFE066" {st()}/><ellipse cx="60" cy="60" rx="38" ry="34" fill="url(#g)"/>'
 +''.join(f'<ellipse cx="{60+10*math.cos(math.radians(a)):.1f}" cy="{60+10*math.sin(math.radians(a)):.1f}" rx="2.5" ry="4" fill="#B08A4A" opacity="0.8"/>' for a in range(0,360,72))
 +hl(42,42,9,5))
# 6 blueberries
bb=''.join(f'<circle cx="{x}" cy="{y}" r="22" fill="url(#g)" {st()}/><path d="M{x-5} {y-14} l5 4 l5 -4" fill="none" stroke="{INK}" stroke-width="3"/>'+hl(x-8,y-8,5,3) for x,y in [(40,74),(80,74),(60,42)])
fruits['blueberries']=(rg('g','#8FB4FF','#4A5BC8'),bb)
# 7 raspberry
rb=''.join(f'<circle cx="{x}" cy="{y}" r="10" fill="url(#g)" stroke="{INK}" stroke-width="3"/>' for x,y in [(44,50),(60,46),(76,50),(38,66),(54,64),(70,64),(84,66),(46,82),(62,82),(76,82),(54,98),(68,98)])
fruits['raspberry']=(rg('g','#FFA0C8','#E8407A'),f'<path d="M30 56 C30 40 90 40 90 56 C96 80 76 108 60 108 C44 108 24 80 30 56 Z" fill="#E8407A" {st()}/>'+rb+f'<path d="M44 40 L52 28 L60 38 L68 28 L76 40 Z" fill="#4CC46A" {st(3)}/>'+hl(44,54,5,3))
# 8 lemon slice
fruits['lemon_slice']=(rg('g','#FFF6B8','#FFE066'),
 f'<circle cx="60" cy="60" r="48" fill="#FFD23C" {st()}/><circle cx="60" cy="60" r="39" fill="#FFFBE0"/><circle cx="60" cy="60" r="35" fill="url(#g)"/>'
 +''.join(f'<line x1="60" y1="60" x2="{60+35*math.cos(math.radians(a)):.1f}" y2="{60+35*math.sin(math.radians(a)):.1f}" stroke="#FFFBE0" stroke-width="4"/>' for a in range(22,382,45))
 +hl(40,38,10,5))
# 9 pineapple chunk
fruits['pineapple']=(lg('g','#FFF0A0','#FFC83C'),
 f'<path d="M24 92 L38 28 L98 34 L96 96 Z" fill="url(#g)" {st()}/><path d="M40 48 L90 52 M36 70 L94 74" stroke="#E8A830" stroke-width="4" stroke-linecap="round"/><path d="M56 34 L52 94 M76 36 L76 96" stroke="#E8A830" stroke-width="4" stroke-linecap="round"/>'+hl(44,40,8,4,-10))
# 10 grapes
gp=''.join(f'<circle cx="{x}" cy="{y}" r="15" fill="url(#g)" {st(4)}/>'+hl(x-5,y-5,4,2.5) for x,y in [(40,44),(66,44),(92,46),(52,66),(78,66),(64,88)])
fruits['grapes']=(rg('g','#D8BCFF','#8A5CD0'),f'<path d="M66 30 C64 20 70 12 76 10" stroke="#4CC46A" stroke-width="5" fill="none" stroke-linecap="round"/>'+gp)
# 11 watermelon wedge
fruits['watermelon']=('',
 f'<path d="M12 40 L108 40 C108 84 82 108 60 108 C38 108 12 84 12 40 Z" fill="#4CC46A" {st()}/><path d="M22 40 L98 40 C98 78 78 98 60 98 C42 98 22 78 22 40 Z" fill="#FF7E8E"/>'
 +''.join(f'<ellipse cx="{x}" cy="{y}" rx="2.5" ry="4" fill="{INK}"/>' for x,y in [(40,54),(60,58),(80,54),(50,74),(70,74),(60,88)])+hl(36,48,10,3,0,0.5))
# 12 apple slice
fruits['apple_slice']=('',
 f'<path d="M60 30 C40 14 12 26 14 56 C16 86 40 106 60 98 C80 106 104 86 106 56 C108 26 80 14 60 30 Z" fill="#F25C5C" {st()}/><path d="M60 38 C42 24 22 34 23 57 C25 82 42 96 60 89 C78 96 95 82 97 57 C98 34 78 24 60 38 Z" fill="#FFF6DC"/>'
 +f'<ellipse cx="52" cy="60" rx="4" ry="7" fill="#7A4A2A"/><ellipse cx="68" cy="60" rx="4" ry="7" fill="#7A4A2A"/><path d="M60 30 C58 20 62 12 66 8" stroke="#7A4A2A" stroke-width="5" fill="none" stroke-linecap="round"/>'+hl(36,46,8,4))
# 13 peach
fruits['peach']=(rg('g','#FFD0A8','#FF8A6A'),
 f'<path d="M60 28 C30 24 14 50 20 74 C26 98 50 108 60 102 C70 108 94 98 100 74 C106 50 90 24 60 28 Z" fill="url(#g)" {st()}/><path d="M60 32 C52 56 54 84 60 100" stroke="#E86A50" stroke-width="3" fill="none" opacity="0.7"/><path d="M62 28 C70 14 88 12 96 18 C88 28 74 30 62 28 Z" fill="#4CC46A" {st(3)}/>'+hl(38,50,9,5))
# 14 mango cubes
fruits['mango']=(lg('g','#FFE08A','#FF9A3C'),
 f'<rect x="20" y="28" width="38" height="38" rx="8" fill="url(#g)" {st(4)}/><rect x="62" y="28" width="38" height="38" rx="8" fill="url(#g)" {st(4)}/><rect x="41" y="68" width="38" height="38" rx="8" fill="url(#g)" {st(4)}/>'+hl(30,36,6,3)+hl(72,36,6,3)+hl(51,76,6,3))
# 15 blackberry
bk=''.join(f'<circle cx="{x}" cy="{y}" r="10" fill="url(#g)" stroke="{INK}" stroke-width="3"/>' for x,y in [(44,48),(60,44),(76,48),(38,64),(54,62),(70,62),(84,64),(46,80),(62,80),(76,80),(54,96),(68,96)])
fruits['blackberry']=(rg('g','#9A7AD8','#3A2A6A'),f'<path d="M30 54 C30 38 90 38 90 54 C96 78 76 106 60 106 C44 106 24 78 30 54 Z" fill="#3A2A6A" {st()}/>'+bk+f'<path d="M46 38 L54 26 L60 36 L66 26 L74 38 Z" fill="#4CC46A" {st(3)}/>')
candies={}
candies['star_candy']=(lg('g','#FFF3A0','#FFC83C'),f'<polygon points="{star(60,62,50,22)}" fill="url(#g)" {st()}/>'+hl(46,40,8,4))
candies['heart_candy']=(lg('g','#FFB0D2','#FF5C9A'),f'<path d="M60 104 C30 82 10 62 14 40 C18 20 44 16 60 36 C76 16 102 20 106 40 C110 62 90 82 60 104 Z" fill="url(#g)" {st()}/>'+hl(36,38,9,5))
candies['lollipop']=('',f'<rect x="56" y="62" width="9" height="52" rx="4" fill="#FFFFFF" {st(4)}/><circle cx="60" cy="46" r="36" fill="#FF7EB6" {st()}/>'
 +f'<path d="M60 46 m0 -26 a26 26 0 1 1 -22 12 M60 46 m0 -14 a14 14 0 1 0 12 7" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>'+hl(40,28,7,4))
candies['gummy_bear']=(lg('g','#9FF0C0','#4CC46A'),
 f'<circle cx="38" cy="24" r="11" fill="url(#g)" {st(4)}/><circle cx="82" cy="24" r="11" fill="url(#g)" {st(4)}/><path d="M60 14 C82 14 88 30 84 44 C100 52 102 76 92 86 C98 96 92 110 80 108 C72 114 48 114 40 108 C28 110 22 96 28 86 C18 76 20 52 36 44 C32 30 38 14 60 14 Z" fill="url(#g)" opacity="0.95" {st()}/>'
 +f'<circle cx="50" cy="34" r="4" fill="{INK}"/><circle cx="70" cy="34" r="4" fill="{INK}"/><path d="M52 44 Q60 50 68 44" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'+hl(44,62,8,12,-10,0.5))
candies['wrapped_candy']=('',f'<path d="M34 60 L8 40 L14 60 L8 80 Z M86 60 L112 40 L106 60 L112 80 Z" fill="#B08CF0" {st(4)}/><ellipse cx="60" cy="60" rx="30" ry="26" fill="#B08CF0" {st()}/>'
 +'<path d="M44 40 Q60 60 44 80 M62 36 Q78 60 62 84" stroke="#FFFFFF" stroke-width="6" fill="none" stroke-linecap="round"/>'+hl(48,46,6,3))
candies['chocolate_chips']=(lg('g','#A0704A','#5A3420'),''.join(f'<path d="M{x} {y-24} C{x+6} {y-10} {x+22} {y} {x+18} {y+10} C{x+12} {y+20} {x-12} {y+20} {x-18} {y+10} C{x-22} {y} {x-6} {y-10} {x} {y-24} Z" fill="url(#g)" {st(4)}/>'+hl(x-8,y+2,4,2.5) for x,y in [(40,76),(80,76),(60,38)]))
candies['marshmallow']=('',f'<rect x="22" y="30" width="50" height="56" rx="18" fill="#FFFFFF" {st()}/><rect x="52" y="44" width="48" height="54" rx="18" fill="#FFC8DE" {st()}/>'+hl(34,42,6,4)+hl(64,56,6,4))
candies['jelly_beans']=('',''.join(f'<path d="M{x-22} {y} C{x-24} {y-18} {x-4} {y-20} {x} {y-10} C{x+4} {y-20} {x+24} {y-18} {x+22} {y} C{x+20} {y+18} {x-20} {y+18} {x-22} {y} Z" fill="{c}" transform="rotate({r} {x} {y})" {st(4)}/>' for x,y,c,r in [(40,46,'#FF9A3C',-20),(80,50,'#7FE0B0',25),(58,86,'#F25C5C',5)]))
candies['donut']=('',f'<circle cx="60" cy="60" r="46" fill="#E8B070" {st()}/><path d="M60 18 C86 18 102 36 102 56 C98 66 92 60 86 68 C80 76 74 64 66 72 C58 80 50 66 42 74 C34 80 30 66 22 66 C16 60 18 48 20 44 C26 28 42 18 60 18 Z" fill="#FF7EB6"/>'
 +f'<circle cx="60" cy="60" r="14" fill="#FFFFFF" opacity="0" /><circle cx="60" cy="60" r="14" fill="none" {st(4)}/><circle cx="60" cy="60" r="12" fill="#F7E6D0"/>'
 +''.join(f'<rect x="{x}" y="{y}" width="9" height="3.5" rx="1.7" fill="{c}" transform="rotate({r} {x} {y})"/>' for x,y,c,r in [(36,36,'#FFE066',30),(70,30,'#7FD3F7',-20),(84,48,'#FFFFFF',60),(44,54,'#7FE0B0',-40),(30,50,'#FFFFFF',10),(58,34,'#B08CF0',80)])+hl(36,30,8,4))
candies['candy_cane']=('',f'<path d="M44 110 L44 44 C44 16 92 16 92 44 L92 54" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round"/><path d="M44 110 L44 44 C44 16 92 16 92 44 L92 54" fill="none" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round"/>'
 +f'<path d="M44 110 L44 44 C44 16 92 16 92 44 L92 54" fill="none" stroke="#F25C5C" stroke-width="12" stroke-dasharray="10 10"/>')
candies['gumdrop']=(lg('g','#FFC080','#FF7A2C'),f'<path d="M20 96 C18 56 36 24 60 24 C84 24 102 56 100 96 C80 104 40 104 20 96 Z" fill="url(#g)" {st()}/>'
 +''.join(f'<circle cx="{x}" cy="{y}" r="2.5" fill="#FFFFFF"/>' for x,y in [(40,50),(56,40),(72,46),(48,66),(66,62),(82,70),(36,80),(58,84),(78,88)])+hl(42,40,8,5))
candies['peppermint']=('',f'<circle cx="60" cy="60" r="46" fill="#FFFFFF" {st()}/>'+''.join(f'<path d="M60 60 L{60+44*math.cos(math.radians(a)):.1f} {60+44*math.sin(math.radians(a)):.1f} A44 44 0 0 1 {60+44*math.cos(math.radians(a+30)):.1f} {60+44*math.sin(math.radians(a+30)):.1f} Z" fill="#F25C5C"/>' for a in range(0,360,60))
 +f'<circle cx="60" cy="60" r="46" fill="none" {st()}/><circle cx="60" cy="60" r="10" fill="#FFFFFF"/>'+hl(40,36,9,5))
candies['chocolate']=(lg('g','#A0704A','#6A4028'),f'<rect x="18" y="22" width="84" height="78" rx="12" fill="url(#g)" {st()}/>'
 +''.join(f'<rect x="{x}" y="{y}" width="32" height="29" rx="6" fill="#8A5A38" stroke="#5A3420" stroke-width="3"/>' for x in (26,62) for y in (30,65))+hl(36,36,6,3))
candies['macaron']=('',f'<ellipse cx="60" cy="80" rx="42" ry="18" fill="#7FE0B0" {st()}/><rect x="22" y="58" width="76" height="14" rx="7" fill="#FFF3D6" {st(4)}/><ellipse cx="60" cy="50" rx="42" ry="20" fill="#7FE0B0" {st()}/>'+hl(42,42,10,4,-10))
candies['cookie']=(rg('g','#F0C890','#D09050'),f'<path d="M60 14 C86 14 106 34 106 60 C106 86 86 106 60 106 C34 106 14 86 14 60 C14 34 34 14 60 14 Z" fill="url(#g)" {st()}/>'
 +''.join(f'<circle cx="{x}" cy="{y}" r="6" fill="#5A3420"/>' for x,y in [(40,40),(70,34),(84,60),(56,62),(36,76),(66,86),(86,82)])+hl(38,30,8,4))
fl=list(fruits.items()); cl=list(candies.items())
assert len(fl)==15 and len(cl)==15
for i,(n,(d,b)) in enumerate(fl):
    svg(f'topping_fruit_{i+1:02d}_{n}',T,T,b,d)
for i,(n,(d,b)) in enumerate(cl):
    svg(f'topping_candy_{i+1:02d}_{n}',T,T,b,d)
# print([f'topping_fruit_{i+1:02d}_{n}' for i,(n,_) in enumerate(fl)])
# print([f'topping_candy_{i+1:02d}_{n}' for i,(n,_) in enumerate(cl)])
random.seed(7)
# background
dots=''.join(f'<circle cx="{random.randint(20,780)}" cy="{random.randint(150,760)}" r="{random.randint(5,10)}" fill="{random.choice(["#FF7EB6","#FFE066","#7FE0B0","#B08CF0","#FFFFFF"])}" opacity="0.55"/>' for _ in range(40) )
dots=''.join(d for d in dots.split('/>')[:-1] if True and d)+''
conf=''
for _ in range(46):
    x=random.randint(15,785); y=random.randint(150,890)
    if 130<x<670 and 200<y<900: continue
    c=random.choice(["#FF7EB6","#FFE066","#7FE0B0","#B08CF0","#FFFFFF","#FF9A3C"])
    if random.random()<0.5: conf+=f'<circle cx="{x}" cy="{y}" r="{random.randint(5,9)}" fill="{c}" opacity="0.8"/>'
    else: conf+=f'<rect x="{x}" y="{y}" width="18" height="7" rx="3.5" fill="{c}" opacity="0.8" transform="rotate({random.randint(0,180)} {x} {y})"/>'
bunt=''
cols=["#FF7EB6","#FFE066","#7FE0B0","#B08CF0","#FF9A3C","#3BA7E8"]
bunt+=f'<path d="M-10 40 Q400 130 810 40" fill="none" stroke="{INK}" stroke-width="4"/>'
for i in range(12):
    x=20+i*68; y=40+ (90*(1-((x-400)/410)**2))
    bunt+=f'<polygon points="{x-24},{y-4} {x+24},{y+4} {x+2},{y+50}" fill="{cols[i%6]}" {st(4)}/>'
def jar(x,y,c,top):
    return (f'<rect x="{x}" y="{y}" width="64" height="80" rx="14" fill="#E8F8FF" fill-opacity="0.8" {st(5)}/><rect x="{x+6}" y="{y+26}" width="52" height="48" rx="10" fill="{c}"/>'
      +''.join(f'<circle cx="{x+12+j*10}" cy="{y+34+(j%3)*12}" r="4" fill="{top}"/>' for j in range(5))
      +f'<rect x="{x-4}" y="{y-14}" width="72" height="20" rx="8" fill="{c}" {st(5)}/>'+hl(x+16,y+40,5,12,0,0.6))
shelfL=f'<rect x="-20" y="380" width="170" height="18" rx="8" fill="#FFC896" {st(5)}/>'+jar(10,286,'#FF7EB6','#FFFFFF')+jar(84,300,'#FFE066','#F25C5C')
shelfR=f'<rect x="650" y="480" width="170" height="18" rx="8" fill="#FFC896" {st(5)}/>'+jar(660,386,'#7FE0B0','#B08CF0')+jar(732,400,'#B08CF0','#FFE066')
counter=(f'<rect x="-10" y="894" width="820" height="40" rx="14" fill="#FFD2A8" {st(6)}/>'
 f'<rect x="0" y="932" width="800" height="468" fill="url(#wood)"/>'
 +''.join(f'<rect x="{x}" y="975" width="170" height="400" rx="22" fill="#FFC080" stroke="#E8A060" stroke-width="5"/><circle cx="{x+85}" cy="1015" r="10" fill="#E8A060"/>' for x in (30,220,410,600)))
defs=lg('sky','#BFE9FB','#E8F8FF')+lg('wood','#FFC896','#FFB070')
body=f'<rect width="800" height="1400" fill="url(#sky)"/>'+conf+bunt+shelfL+shelfR+f'<ellipse cx="400" cy="906" rx="240" ry="22" fill="{INK}" opacity="0.12"/>'+counter
svg('slushdecoration_bg',800,1400,body,defs)

# cup 400x528, the proportions of the cup decorated earlier (440 x 580), rim band at y 22..82
cup=(f'<path d="M18 80 L382 80 L336 508 Q200 522 64 508 Z" fill="url(#cb)" {st(6)}/>'
 f'<polygon points="37,250 363,250 354,330 46,330" fill="#FF7EB6"/>'
 +''.join(f'<circle cx="{x}" cy="290" r="14" fill="#FFFFFF"/>' for x in (84,142,200,258,316))
 +f'<path d="M37 250 L363 250 M46 330 L354 330" stroke="{INK}" stroke-width="4" opacity="0.6"/>'
 f'<path d="M18 80 L382 80 L336 508 Q200 522 64 508 Z" fill="none" {st(6)}/>'
 f'<rect x="4" y="22" width="392" height="60" rx="24" fill="url(#rim)" {st(6)}/>'
 f'<rect x="30" y="34" width="150" height="9" rx="4.5" fill="#FFFFFF" opacity="0.8"/>'
 f'<path d="M58 120 L88 470" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" opacity="0.8"/>')
svg('slush_cup',400,528,cup,lg('cb','#FFFFFF','#E8F8FF')+lg('rim','#BFE9FB','#7FD3F7'))

# slush 380x656: the dome rises above the cup's rim (file y 150) to y 60; below the rim it fills the cup
crystals=''.join(f'<circle cx="{random.randint(40,340)}" cy="{random.randint(80,620)}" r="{random.choice([3,4,5])}" fill="#FFFFFF" opacity="{random.choice([0.35,0.5,0.7])}"/>' for _ in range(80))
sl=(f'<path d="M12 160 C12 80 100 60 190 60 C280 60 368 80 368 160 L330 640 Q190 652 50 640 Z" fill="url(#sl)"/>'
 f'<path d="M12 160 C12 80 100 60 190 60 C280 60 368 80 368 160 C318 176 258 166 190 174 C122 166 62 176 12 160 Z" fill="#FFB0D2" opacity="0.7"/>'
 +crystals+hl(100,100,42,14,-8,0.6))
svg('slush_default',380,656,sl,lg('sl','#FF9AC8','#F25C8A'))

# lid 420x160: a clear dome on a white ring
lid=(f'<path d="M24 136 C24 44 115 12 210 12 C305 12 396 44 396 136 Z" fill="#E8F8FF" fill-opacity="0.38" {st(6)}/>'
 f'<rect x="4" y="124" width="412" height="32" rx="16" fill="#FFFFFF" fill-opacity="0.9" {st(6)}/>'
 f'<ellipse cx="210" cy="16" rx="34" ry="10" fill="#FFFFFF" {st(5)}/>'
 f'<path d="M74 104 C78 66 114 40 156 30" fill="none" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round" opacity="0.75"/>'
 f'<circle cx="62" cy="140" r="5" fill="#7FD3F7"/><circle cx="358" cy="140" r="5" fill="#7FD3F7"/>')
svg('cup_lid',420,160,lid)

# straws 44x520
for i,(c1,c2) in enumerate([('#FF7EB6','#FFFFFF'),('#3BA7E8','#FFFFFF'),('#4CC46A','#FFE066'),('#FF9A3C','#FFE066'),('#B08CF0','#FFFFFF')]):
    stripes=''.join(f'<polygon points="6,{y} 38,{y-22} 38,{y-6} 6,{y+16}" fill="{c2}"/>' for y in range(44,500,40))
    body=(f'<rect x="6" y="4" width="32" height="512" rx="14" fill="{c1}"/>'+stripes+
          f'<rect x="6" y="4" width="32" height="512" rx="14" fill="none" {st(5)}/><path d="M15 24 L15 496" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.6"/>')
    svg(f'straw_{i+1}',44,520,body)

# splash 240x140
spl=''.join(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r*1.25}" transform="rotate({a} {x} {y})" fill="#FFB0D2" {st(4)}/>'+f'<circle cx="{x-r*0.3}" cy="{y-r*0.4}" r="{r*0.3}" fill="#FFFFFF" opacity="0.8"/>'
    for x,y,r,a in [(40,96,12,-40),(76,52,14,-20),(120,30,16,0),(164,52,14,20),(200,96,12,40),(100,90,8,-10),(142,88,8,10)])
svg('straw_splash',240,140,spl)

# kind buttons 140x140
def roundbtn(name,c,lip,icon):
    b=(f'<circle cx="70" cy="74" r="62" fill="{lip}" {st(6)}/><circle cx="70" cy="66" r="56" fill="url(#f)"/>'+hl(46,40,14,7)+icon)
    svg(name,140,140,b,lg('f',c,lip))
straw_icon=(f'<path d="M70 104 C46 86 34 64 40 52 C46 42 60 44 70 48 C80 44 94 42 100 52 C106 64 94 86 70 104 Z" fill="#F25C5C" {st(5)}/>'
 f'<path d="M54 48 L60 34 L70 44 L80 34 L86 48 Z" fill="#4CC46A" {st(4)}/>'+''.join(f'<circle cx="{x}" cy="{y}" r="3" fill="#FFE066"/>' for x,y in [(58,62),(72,60),(84,64),(64,78),(78,78)]))
roundbtn('btn_fruit','#9FF0B8','#3A9C56',straw_icon)
lolli=(f'<rect x="66" y="70" width="9" height="42" rx="4" fill="#FFFFFF" {st(4)}/><circle cx="70" cy="58" r="28" fill="#FFE066" {st(5)}/>'
 f'<path d="M70 58 m0 -18 a18 18 0 1 1 -15 8" fill="none" stroke="#FF7EB6" stroke-width="7" stroke-linecap="round"/>')
roundbtn('btn_candy','#FFB8D8','#D0508A',lolli)
# the ring round the kind button whose toppings the strip shows, 176x176
svg('btn_kind_selected',176,176,f'<circle cx="88" cy="90" r="78" fill="none" stroke="{INK}" stroke-width="18"/>'
    f'<circle cx="88" cy="90" r="78" fill="none" stroke="#FF9A3C" stroke-width="10"/>'
    f'<path d="M40 42 A68 68 0 0 1 88 22" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.8"/>')
# arrows 90x130
for name,flip in [('btn_strip_right',False),('btn_strip_left',True)]:
    tri='<path d="M34 42 L62 65 L34 88 Z" fill="#FFFFFF" stroke="#2B3A67" stroke-width="5" stroke-linejoin="round"/>'
    b=(f'<rect x="6" y="10" width="78" height="114" rx="30" fill="#2A78B8" {st(6)}/><rect x="10" y="8" width="70" height="104" rx="28" fill="url(#f)"/>'+hl(28,28,8,5)+tri)
    if flip: b=f'<g transform="translate(90 0) scale(-1 1)">{b}</g>'
    svg(name,90,130,b,lg('f','#8FD8FF','#3BA7E8'))
# topping tile 130x130
svg('topping_tile',130,130,f'<rect x="6" y="10" width="118" height="114" rx="26" fill="#BFE0F0" {st(5)}/><rect x="10" y="8" width="110" height="106" rx="24" fill="url(#f)"/>',lg('f','#FFFFFF','#E8F8FF'))
# menu bar 800x360
scal=''.join(f'<circle cx="{x}" cy="30" r="26" fill="#E8F8FF"/>' for x in range(0,820,50))
bar=(f'<rect x="-10" y="30" width="820" height="340" fill="url(#f)"/>'+scal+
     f'<path d="M-10 30 '+''.join(f'A26 26 0 0 1 {x+50} 30 ' for x in range(-25,800,50))+'" fill="none" stroke="#2B3A67" stroke-width="6"/>'
     f'<rect x="40" y="120" width="720" height="190" rx="40" fill="#7FD3F7" opacity="0.45"/>')
svg('menu_bar',800,360,bar,lg('f','#E8F8FF','#BFE9FB'))
