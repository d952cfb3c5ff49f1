#!/usr/bin/env python3
# Writes assets/scenes/SlushDecoration.json (run tools/scenegen/generate): the layout of the
# cup, the strip, the straws and the capture canvas in one place, so the numbers stay in step.
import json
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import confetti, marker, rect, shell_tail, top_buttons, write  # noqa: E402
fruits=['topping_fruit_01_strawberry', 'topping_fruit_02_orange_slice', 'topping_fruit_03_kiwi_slice', 'topping_fruit_04_cherries', 'topping_fruit_05_banana_slice', 'topping_fruit_06_blueberries', 'topping_fruit_07_raspberry', 'topping_fruit_08_lemon_slice', 'topping_fruit_09_pineapple', 'topping_fruit_10_grapes', 'topping_fruit_11_watermelon', 'topping_fruit_12_apple_slice', 'topping_fruit_13_peach', 'topping_fruit_14_mango', 'topping_fruit_15_blackberry']
candies=['topping_candy_01_star_candy', 'topping_candy_02_heart_candy', 'topping_candy_03_lollipop', 'topping_candy_04_gummy_bear', 'topping_candy_05_wrapped_candy', 'topping_candy_06_chocolate_chips', 'topping_candy_07_marshmallow', 'topping_candy_08_jelly_beans', 'topping_candy_09_donut', 'topping_candy_10_candy_cane', 'topping_candy_11_gumdrop', 'topping_candy_12_peppermint', 'topping_candy_13_chocolate', 'topping_candy_14_macaron', 'topping_candy_15_cookie']
CAM="Main Camera"
def obj(name,r=None,comps=None,children=None,**kw):
    o={'name':name}
    o.update(kw)
    if r is not None: o['rect']=r
    if comps: o['components']=comps
    if children: o['children']=children
    return o
def img(sprite,**kw):
    d={'type':'Image','sprite':sprite}; d.update(kw); return d
def button(handler,target=CAM,arg=None):
    b={'target':target,'handler':handler}
    if arg is not None: b['arg']=arg
    return [{'type':'Button','onClick':[b]},{'type':'ButtonControll'},{'type':'Animator','controller':'button'}]
def clip(length,tracks,loop=False):
    c={'length':length,'tracks':tracks}
    if loop: c['loop']=True
    return {'clip':c}
def tr(prop,keys,path=None):
    t={'property':prop,'keys':keys}
    if path: t['path']=path
    return t

CUP_Y=70
cup_anim={'default':'Hidden','states':{
 'Hidden':clip(0,[tr('scale',[[0,0,0]])]),
 'ShowCup2':clip(0.6,[tr('scale',[[0,0.3,0.3],[0.35,1.08,1.08],[0.5,0.97,0.97],[0.6,1,1]]),tr('position',[[0,0,CUP_Y-260],[0.4,0,CUP_Y+12],[0.6,0,CUP_Y]])]),
 'CupClose':clip(0.8,[tr('position',[[0,0,600],[0.55,0,308],[0.7,0,326],[0.8,0,318]],'Lid'),tr('alpha',[[0,0],[0.3,1],[0.8,1]],'Lid'),
                      tr('scale',[[0,1,1],[0.55,1,1],[0.65,1.04,0.96],[0.8,1,1]])]),
 'CupFinishDecorating':clip(0.9,[tr('rotation',[[0,0],[0.15,-6],[0.35,6],[0.55,-4],[0.75,2],[0.9,0]]),tr('scale',[[0,1,1],[0.3,1.1,1.1],[0.9,1,1]])]),
}}
splash_anim={'default':'Idle','states':{
 'Idle':clip(0,[tr('scale',[[0,0,0]])]),
 'splash':clip(0.6,[tr('scale',[[0,0.3,0.3],[0.25,1.15,1.15],[0.6,1.3,1.3]]),tr('alpha',[[0,1],[0.3,1],[0.6,0]])]),
}}
strip_anim={'default':'Hidden','states':{
 'Hidden':clip(0,[tr('alpha',[[0,0]]),tr('position',[[0,0,-60]])]),
 'ShowMenu':clip(0.45,[tr('alpha',[[0,0],[0.3,1]]),tr('position',[[0,0,-60],[0.3,0,8],[0.45,0,0]])]),
 'HideMenu':clip(0.35,[tr('alpha',[[0,1],[0.35,0]]),tr('position',[[0,0,0],[0.35,0,-60]])]),
}}
bar_anim={'default':'Idle','states':{
 'Idle':clip(0,[]),
 'Hide':clip(0.5,[tr('position',[[0,0,0],[0.5,0,-420]])]),
}}
straws_anim={'default':'Hidden','states':{
 'Hidden':clip(0,[tr('position',[[0,0,-700]])]),
 'Show':clip(0.7,[tr('position',[[0,0,-700],[0.5,0,20],[0.7,0,0]])]),
 'Hide':clip(0.6,[tr('position',[[0,0,0],[0.6,0,-700]])]),
}}

# bottom bar
PITCH=140; N=15
content_children=[obj('AdSlot',rect((0,0),(0,130),anchorMin=[0,0.5],anchorMax=[0,0.5],pivot=[0,0.5]))]
btn_paths=[]
for i in range(N):
    x=10+65+PITCH*i
    name=f'Button{i+1:02d}'
    btn_paths.append(f'Canvas/BottomBar/Strip/Viewport/Content/{name}/Icon')
    content_children.append(obj(name,rect((x,0),(130,130),anchorMin=[0,0.5],anchorMax=[0,0.5]),
        [img('topping_tile')]+button('MenuButtonClick','Canvas/BottomBar/Strip',i+1),
        [obj('Icon',rect((0,4),(100,100)),[img(fruits[i],preserveAspect=True,raycastTarget=False)])]))
content=obj('Content',rect((0,0),(20+PITCH*N,150),anchorMin=[0,0.5],anchorMax=[0,0.5],pivot=[0,0.5]),None,content_children)
def arrow(name,x,sprite,down,up):
    return obj(name,rect((x,150),(90,130),anchor='bottomleft' if x>0 else 'bottomright'),[img(sprite),{'type':'EventTrigger','pointerDown':[{'target':'Canvas/BottomBar/Strip','handler':down}],'pointerUp':[{'target':'Canvas/BottomBar/Strip','handler':up}]},{'type':'ButtonControll'},{'type':'Animator','controller':'button'}])
strip=obj('Strip',rect((0,0),(0,0),anchor='stretch'),[
    {'type':'CanvasGroup','alpha':0},
    {'type':'Animator','controller':strip_anim},
    {'type':'SelectDecorationMenu','viewport':'Canvas/BottomBar/Strip/Viewport','content':'Canvas/BottomBar/Strip/Viewport/Content',
     'btnImage':btn_paths,'fruits':fruits,'candies':candies,'buttonNativeAd':'Canvas/BottomBar/Strip/Viewport/Content/AdSlot',
     'animMenu':'Canvas/BottomBar/Strip'}],
  [obj('Viewport',rect((0,150),(-200,150),anchorMin=[0,0],anchorMax=[1,0]),[{'type':'Image','color':[1,1,1,0]},{'type':'Mask'},{'type':'ScrollRect','inertia':False,'movementType':'clamped'}],[content]),
   arrow('ButtonPrev',50,'btn_strip_left','ButtonPrevDown','ButtonPrevUp'),
   arrow('ButtonNextPage',-50,'btn_strip_right','ButtonNextDown','ButtonNextUp')])
# The fruit and candy buttons: the one whose kind the strip shows wears a ring.
def kind_button(name,x,sprite,handler,kind):
    return obj(name,rect((x,330),(140,140),anchor='bottom'),
        [img(sprite)]+button(handler)+[{'type':'KindButton','kind':kind,'Selected':f'Canvas/BottomBar/{name}/Selected'}],
        [obj('Selected',rect((0,0),(176,176)),[img('btn_kind_selected',raycastTarget=False)],active=False)])
bar=obj('BottomBar',rect((0,0),(0,360),anchorMin=[0,0],anchorMax=[1,0],pivot=[0.5,0]),[{'type':'Animator','controller':bar_anim,'enabled':False}],[
    obj('BarImage',rect((0,180),(800,360),anchor='bottom'),[img('menu_bar',raycastTarget=False)]),
    kind_button('ButtonFruit',-95,'btn_fruit','ButtonDecorateFruit',0),
    kind_button('ButtonCandy',95,'btn_candy','ButtonDecorateCandy',1),
    strip])

cup=obj('Cup',rect((0,CUP_Y),(400,528)),[{'type':'Animator','controller':cup_anim}],[
    obj('StrawCup',rect((0,240),(44,520)),[img('straw_1',raycastTarget=False,enabled=False)]),
    obj('SlushImage',rect((0,72),(380,656)),[{'type':'RawImage','texture':'slush_default','raycastTarget':False}]),
    obj('DecorationsHolder',rect((0,72),(380,656))),
    obj('CupImage',rect((0,0),(400,528)),[img('slush_cup',raycastTarget=False)]),
    obj('Lid',rect((0,600),(420,160)),[img('cup_lid',raycastTarget=False,color=[1,1,1,0])]),
    obj('Splash',rect((0,420),(240,140)),[img('straw_splash',raycastTarget=False),{'type':'Animator','controller':splash_anim}]),
    obj('TargetPoint',rect((0,-20),(10,10))),
    obj('CupCollider2D',rect((0,300),(260,90)),[{'type':'BoxCollider2D','size':[260,90],'isTrigger':True}]),
])
straw_x=[-270,-135,135,270]
straws=obj('Straws',rect((0,0),(0,0),anchor='stretch'),[{'type':'Animator','controller':straws_anim}],
   [obj(f'Straw{i+1}',rect((x,-460),(44,520)),[img(f'straw_{i+1}'),{'type':'BoxCollider2D','size':[70,520],'isTrigger':True}],
        [obj('Tip',rect((0,-250),(10,10)))]) for i,x in enumerate(straw_x)],active=False)
dragged=obj('DraggedStraw',rect((0,-460),(44,520)),[img('straw_1',raycastTarget=False,enabled=False),
   {'type':'Straw','enabled':False,'strawCup':'Canvas/Cup/StrawCup','testPoint':'Canvas/DraggedStraw/TestPoint','TargetPoint':'Canvas/Cup/TargetPoint',
    'TopLimitMove':'Canvas/DraggedStraw/TopLimit','ButtonNext':'Canvas/ButtonNext','animSplashCup':'Canvas/Cup/Splash'}],
   [obj('TestPoint',rect((0,-250),(10,10))),obj('TopLimit',rect((0,260),(10,10)))])

tut=obj('Tutorial',rect(anchor='stretch',pos=(0,0),size=(0,0)),[{'type':'Tutorial','hintForm':['tap','tap','drag'],'hintDelay':[0,0,0],'animTutorial':'Canvas/Tutorial/TutorialHolder/Hand','animTutorialHolder':'Canvas/Tutorial/TutorialHolder',
   'tutStartPos':[f'Canvas/Tutorial/Markers/TutStart{i}' for i in range(3)],'tutEndPos':[f'Canvas/Tutorial/Markers/TutEnd{i}' for i in range(3)]}],
  [obj('Markers',rect(anchor='stretch',pos=(0,0),size=(0,0)),None,[marker('TutStart0',(-180,-555)),marker('TutEnd0',(-180,-555)),marker('TutStart1',(0,CUP_Y+300)),marker('TutEnd1',(0,CUP_Y+300)),
      marker('TutStart2',(135,-440)),marker('TutEnd2',(0,CUP_Y+120))]),
   obj('TutorialHolder',rect(anchor='stretch',pos=(0,0),size=(0,0)),[{'type':'CanvasGroup','alpha':0,'blocksRaycasts':False},{'type':'Animator','controller':'tutorial_holder'}],
      [obj('Hand',rect((0,0),(10,10)),[{'type':'Animator','controller':'tutorial_hand'}],[obj('HandImage',rect((0,0),(200,240),pivot=[0.5,0.975]),[img('hand',raycastTarget=False)])])])])

def fixstretch(o):
    r=o.get('rect')
    if r and r.get('anchor')=='stretch':
        r.pop('position',None); r.pop('size',None)
    for c in o.get('children',[]): fixstretch(c)

canvas=obj('Canvas',None,[{'type':'Canvas'},{'type':'MenuManager'},{'type':'BlockClicks'}],[
    obj('Background',{'size':[800,1400]},[img('slushdecoration_bg',raycastTarget=False),
        {'type':'RoomBackdrop','left':'slushdecoration_side_left','right':'slushdecoration_side_right','overlap':10}]),
    bar, straws, cup,
    top_buttons(),
    obj('ButtonNext',rect((-108,-30),(190,133),anchorMin=[1,0.5],anchorMax=[1,0.5]),[img('btn_next')]+button('ButtonNextClicked')),
    dragged,
    confetti((0,CUP_Y+120),playOnAwake=False,duration=0.6,rate=40,burst=30,speed=380,spread=75,gravity=[0,-420],
        sizeStart=52,sizeEnd=10,colorStart=[1,1,0.85,1],colorEnd=[1,0.6,0.85,0],emitArea=[150,40],maxParticles=120),
    tut,
]+shell_tail(),layer='UI')
capture=obj('CanvasCapture',None,[{'type':'Canvas','sortingOrder':-1,'raycast':False}],[
    obj('SlushCapture',{'anchor':'stretch'},None,[
        obj('SlushImageCapture',rect((0,0),(380,656)),[{'type':'RawImage','texture':'slush_default','raycastTarget':False}]),
        obj('DecorationsHolderCapture',rect((0,0),(380,656)))])],layer='Capture')
fixstretch(canvas); fixstretch(capture)
cam=obj(CAM,None,[{'type':'Camera','orthographicSize':5,'backgroundColor':'#bfe9fb','cullingMask':['UI']},
   {'type':'SlushDecorationScene','CupImage':'Canvas/Cup/CupImage','SlushImage':'Canvas/Cup/SlushImage','SlushImageCapture':'CanvasCapture/SlushCapture/SlushImageCapture',
    'decorationsHolder':'Canvas/Cup/DecorationsHolder','decorationsHolderCapture':'CanvasCapture/SlushCapture/DecorationsHolderCapture',
    'decorationsMenu':'Canvas/BottomBar/Strip','animCup':'Canvas/Cup','animBottomMenu':'Canvas/BottomBar','animStrawCup':'Canvas/Straws',
    'slushShape':'slush_default','slushRimRow':175,'slushBottomRow':648,'straw':'Canvas/DraggedStraw','psLevelCompleted':'Canvas/Confetti','PopupAreYouSure':'Canvas/PopUps/PopUpAreYouSure'},
   {'type':'CaptureImage','camera2':'CaptureCamera','canvas2':'CanvasCapture','SC_CupImageRect':'CanvasCapture/SlushCapture/SlushImageCapture'}],tag='MainCamera',transform={'position':[0,0,-10]})
capcam=obj('CaptureCamera',None,[{'type':'Camera','enabled':False,'orthographicSize':5,'backgroundColor':[0,0,0,0],'cullingMask':['Capture']}],transform={'position':[0,0,-10]})
scene={'objects':[cam,capcam,canvas,capture]}
txt=json.dumps(scene,indent=1)
hdr=("// \"SlushDecoration\": the slush is topped with fruit and candy from the strip under the cup,\n"
     "// Next freezes the toppings into a picture (the capture canvas, seen only by the capture camera),\n"
     "// puts the lid on and brings the straws; a straw dragged into the cup and Next move on to drinking.\n")
write('scenes/SlushDecoration.json',hdr+txt+'\n')
