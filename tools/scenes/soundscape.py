"""Scene objects for a level's sound: its music, ambience beds and zones, emitters (calls and loops),
footstep and footprint ground zones and sound props, as the plain dicts of a scene file's "objects".

Scene generators import it and add what it returns to their object lists:

    import soundscape as sound
    objects += [sound.level_music("Level0"),
                sound.ambient_sphere("Birds", "Birds", center=(0, 2, 40), radius=40, lerp_distance=20),
                sound.bird_calls("Trees", (12, 4, 30), sound.BIRD_CALLS),
                sound.footstep_zone("Meadow", center=(0, 1, 20), size=(60, 4, 80), ground=sound.GRASS)]

or take a whole preset with soundscape(name) ("Home", "Level0" .. "Level6").

Every sound is a file under assets/audio (assets/audio/sounds.json lists them); the mixer groups are
those of assets/audio/master.mixer.json: music plays into Music, footsteps and props into FX, beds and
calls into Ambience (under FX, so the effects volume lowers them too). Trigger zones lie on the
"Triggers" layer; the player is recognised by its tag (or name) "Player". Positions are world
coordinates in scene units, sizes full extents.
"""

from scene_parts import ref

MIXER = "audio/master.mixer.json"
TRIGGERS_LAYER = "Triggers"

# Ground types of FootstepSounds: the zone's tag ends in the number.
GRASS, SAND, WOOD = 1, 2, 3

BIRD_CALLS = ["BirdTrill", "BirdWhistle", "BirdWarble", "BirdCoo", "BirdChip", "BirdCascade"]
BELLS = ["SmallBell1", "SmallBell2"]
DISTANT_BELLS = ["DistantBell1", "DistantBell2"]
COW_BELLS = ["CowBell1", "CowBell2", "CowBell3"]
NIGHT_CALLS = ["Cricket", "Owl", "Frog"]
INSECT_CALLS = ["Cricket", "Cicada", "Fly"]
JUNGLE_CALLS = ["Frog", "Cicada", "BirdTrill", "BirdWarble", "BirdCascade"]


def snapshot(name):
    return {"mixer": MIXER, "snapshot": name}


def group(name):
    return {"mixer": MIXER, "group": name}


def music_file(scene):
    return f"audio/music/{scene}.ogg"


def bed_file(name):
    return f"audio/ambience/{name}.ogg"


def call_file(name):
    return f"audio/calls/{name}.ogg"



def source(clip=None, volume=1.0, loop=False, play=True, spatial=0.0, mixer_group="FX", min_distance=1.0,
           max_distance=500.0, stream=False):
    """An AudioSource component. clip is a file name under assets (None for none)."""
    s = {"type": "AudioSource", "volume": volume, "loop": loop, "playOnAwake": play, "spatialBlend": spatial,
         "minDistance": min_distance, "maxDistance": max_distance, "outputAudioMixerGroup": group(mixer_group)}
    if clip:
        s["clip"] = {"file": clip, "stream": True} if stream else clip
    return s


def _obj(name, position=(0, 0, 0), components=(), children=None, tag=None, layer=None):
    o = {"name": name, "position": list(position), "components": list(components)}
    if children:
        o["children"] = children
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    return o


def _trigger_box(size, center=(0, 0, 0)):
    return {"type": "BoxCollider", "isTrigger": True, "size": list(size), "center": list(center)}


def _trigger_sphere(radius):
    return {"type": "SphereCollider", "isTrigger": True, "radius": radius}


# ---- music


def level_music(scene, volume=0.55, survive=False, end_snapshot="MusicOut", clip=None, name="Music"):
    """The scene's music: a looping, streamed, non-positional source in the Music group with MusicLevel,
    fading into end_snapshot when the level is left. survive: it runs on into the next scenes (and the
    next scene's own music gives way to it)."""
    return _obj(name, components=[
        source(clip or music_file(scene), volume=volume, loop=True, mixer_group="Music", stream=True),
        {"type": "MusicLevel", "isDontDestroy": survive, "EndLevel": snapshot(end_snapshot)}])


def finale_music(volume=0.6, name="MusicaFinale"):
    """The journey's last music: the finale once through, then the source holds the home music clip."""
    return _obj(name, components=[
        source(music_file("Finale"), volume=volume, loop=False, mixer_group="Music", stream=True),
        {"type": "MusicaFinale", "aSource": ref(name, "AudioSource"), "menuMusic": {"file": music_file("Home"), "stream": True}}])


def snapshot_fade(snapshot_name="Normal", seconds=2.0, name="MixerToNormal"):
    """Moves the mixer to a snapshot when the scene starts (home: back from the level's MusicOut)."""
    return _obj(name, components=[{"type": "FadeToAudioSnapshot", "Snapshot": snapshot(snapshot_name), "Seconds": seconds}])


# ---- ambience


def ambient_bed(name, bed, volume=0.4, position=(0, 0, 0), spatial=0.0, min_distance=5.0, max_distance=200.0):
    """A looping bed of ambience (Wind, Sand, Birds, Water, Insects, Night, Jungle) that just plays."""
    return _obj(name, position, [source(bed_file(bed), volume, loop=True, spatial=spatial, mixer_group="Ambience",
                                        min_distance=min_distance, max_distance=max_distance, stream=True)])


def ambient_sphere(name, bed, center, radius, lerp_distance=10.0, inside=0.6, outside=0.0):
    """A bed whose volume follows the player's distance from center: inside within radius - lerp_distance,
    outside at the sphere's surface and beyond (AudioFadeSphere)."""
    return _obj(name, center, [
        _trigger_sphere(radius),
        source(bed_file(bed), outside, loop=True, mixer_group="Ambience", stream=True),
        {"type": "AudioFadeSphere", "LerpDistance": lerp_distance, "aSource": ref(name, "AudioSource"),
         "InsideVolume": inside, "OutsideVolume": outside}], layer=TRIGGERS_LAYER)


def ambient_zone(name, center, size, inside, outside, bed=None, fade_seconds=5.0, outside_from_source=True):
    """A box that fades a volume on entering and leaving (AudioInOutFadeVolume): of its own bed, or,
    with bed None, of the level's music (the outside volume is then the music's starting volume)."""
    components = [_trigger_box(size)]
    fade = {"type": "AudioInOutFadeVolume", "InsideVolume": inside, "OutsideVolume": outside,
            "FadeSeconds": fade_seconds, "GetOutsideVolumeFromTarget": outside_from_source}
    if bed:
        components.append(source(bed_file(bed), outside, loop=True, mixer_group="Ambience", stream=True))
        fade["aSource"] = ref(name, "AudioSource")
    components.append(fade)
    return _obj(name, center, components, layer=TRIGGERS_LAYER)


def spatial_zone(name, center, size, bed, volume=0.5, inside=0.0, outside=1.0, fade_seconds=5.0, min_distance=4.0):
    """A box around a bed that is heard plainly (spatial blend inside) while the player is in it and from
    where it stands once the player leaves (AudioInOutSpatialBlend)."""
    return _obj(name, center, [
        _trigger_box(size),
        source(bed_file(bed), volume, loop=True, spatial=outside, mixer_group="Ambience", min_distance=min_distance,
               stream=True),
        {"type": "AudioInOutSpatialBlend", "InsideSpatialBlend": inside, "OutsideSpatialBlend": outside,
         "FadeSeconds": fade_seconds}], layer=TRIGGERS_LAYER)


def ambient_box(name, bed, center, size, indicators, volume=0.0):
    """A box whose bed's volume blends between indicator volumes (AudioFadeBox). indicators: a list of
    (volume, local position, size) boxes; at least two."""
    assert len(indicators) >= 2, "an ambient box needs at least two indicators"
    target = name + "Bed"
    children = [_obj(_number(v), at, [{"type": "BoxCollider", "isTrigger": True, "size": list(s)}])
                for v, at, s in indicators]
    return [
        _obj(target, center, [source(bed_file(bed), volume, loop=True, mixer_group="Ambience", stream=True)]),
        _obj(name, center, [_trigger_box(size), {"type": "AudioFadeBox", "TargetAudio": ref(target)}], children=children,
             layer=TRIGGERS_LAYER),
    ]


def _number(v):
    text = f"{v:g}"
    float(text)  # indicator names must read back as numbers
    return text


def cross_fade(name, center, size, bed_off, bed_on, volume_off=0.4, volume_on=0.4, fade_speed=1.0):
    """Two beds cross-fading while the player is inside the box (TwoAmbientSoundsManager): bed_on rises
    to volume_on, bed_off falls silent; outside they return."""
    return _obj(name, center, [
        _trigger_box(size),
        {"type": "TwoAmbientSoundsManager", "sourceToTurnOff": ref(f"{name}/Off", "AudioSource"),
         "sourceToTurnOn": ref(f"{name}/On", "AudioSource"), "fadeSpeed": fade_speed}],
        children=[_obj("Off", components=[source(bed_file(bed_off), volume_off, loop=True, mixer_group="Ambience", stream=True)]),
                  _obj("On", components=[source(bed_file(bed_on), volume_on, loop=True, mixer_group="Ambience", stream=True)])],
        layer=TRIGGERS_LAYER)


def fade_over_time(name, bed, start=0.0, end=0.5, seconds=3.0, position=(0, 0, 0)):
    """A bed that fades from start to end once, when its object becomes active (SoundOverTime)."""
    return _obj(name, position, [source(bed_file(bed), start, loop=True, mixer_group="Ambience", stream=True),
                                 {"type": "SoundOverTime", "StartVolume": start, "EndVolume": end, "Seconds": seconds}])


# ---- emitters


def bird_calls(name, position, calls, max_wait=8, volume=0.6, min_pitch=0.35, max_pitch=1.15, min_distance=6.0,
               max_distance=120.0):
    """Random calls from a point, with random pitches and whole-second pauses (AudioTori)."""
    return _obj(name, position, [
        source(None, volume, play=False, spatial=1.0, mixer_group="Ambience", min_distance=min_distance,
               max_distance=max_distance),
        {"type": "AudioTori", "clips": [call_file(c) for c in calls], "maxWaitTime": max_wait,
         "minPitch": min_pitch, "maxPitch": max_pitch}])


def random_loop(name, position, calls, volume=0.4, min_distance=4.0, max_distance=60.0, keep_settings=False):
    """Random calls back to back from a point (PlayRandomClipLoop; Uccello with keep_settings)."""
    return _obj(name, position, [
        source(None, volume, play=False, spatial=1.0, mixer_group="Ambience", min_distance=min_distance,
               max_distance=max_distance),
        {"type": "Uccello" if keep_settings else "PlayRandomClipLoop", "clips": [call_file(c) for c in calls]}])


def one_shot_template(name, calls):
    """An object for the object pool that plays one random call and returns itself (PlaySoundThenKill)."""
    return {"name": name, "active": False, "components": [
        source(None, 0.7, play=False, spatial=1.0, mixer_group="Ambience", min_distance=4.0, max_distance=80.0),
        {"type": "PlaySoundThenKill", "clips": [call_file(c) for c in calls]}]}


def sound_prop(name, center, size, calls, volume=0.6):
    """A prop that sounds when the player moves inside it (PlaySoundOnPlayerMovement)."""
    return _obj(name, center, [
        _trigger_box(size),
        source(None, volume, play=False, spatial=1.0, mixer_group="FX", min_distance=3.0, max_distance=40.0),
        {"type": "PlaySoundOnPlayerMovement", "clips": [call_file(c) for c in calls]}], layer=TRIGGERS_LAYER)


def interface_sounds(name="InterfaceSounds"):
    """The menus' clicks (InterfaceSounds: PlayMove, PlayConfirm, PlayBack for event lists), in FX."""
    return _obj(name, components=[source(None, 0.7, play=False, mixer_group="FX"),
                                  {"type": "InterfaceSounds", "move": "audio/ui/Move.ogg",
                                   "confirm": "audio/ui/Confirm.ogg", "back": "audio/ui/Back.ogg"}])


# ---- ground


def footstep_zone(name, center, size, ground):
    """A ground zone for the footstep sounds (FootstepTypeIndicator): entering it sets the player's ground
    type (GRASS, SAND or WOOD). Zones should overlap the player's body where it walks (a box a few units
    tall standing on the ground); leaving one keeps its type until the next is entered."""
    assert ground in (GRASS, SAND, WOOD), "ground types are 1, 2 and 3"
    return _obj(name, center, [_trigger_box(size), {"type": "FootstepTypeIndicator"}], tag=f"Ground{ground}",
                layer=TRIGGERS_LAYER)


def footprint_zone(name, center, size, color):
    """A ground zone that colours the footprints stamped inside it (FootprintTypeIndicator)."""
    return _obj(name, center, [_trigger_box(size), {"type": "FootprintTypeIndicator", "insideColor": list(color)}],
                layer=TRIGGERS_LAYER)


def particle_carpet(name, center, size, count=400, color=(0.1, 0.35, 0.15, 0.9), particle_size=0.35):
    """The jungle's lighting carpet: resting particles over a box that turn white under the player and
    vanish behind (FootstepsGiungla)."""
    return _obj(name, center, [
        {"type": "ParticleSystem",
         "main": {"loop": False, "duration": 1, "startLifetime": 100000, "startSpeed": 0, "startSize": particle_size,
                  "startColor": list(color), "simulationSpace": 1, "maxParticles": count},
         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": count}]},
         "shape": {"shapeType": 3, "scale": list(size)},
         "trigger": {"enabled": True, "enter": 2, "exit": 2, "radiusScale": 1,
                     "colliders": [ref("Player", "CharacterController")]}},
        {"type": "ParticleRenderer", "maxParticleSize": 0.05},
        {"type": "FootstepsGiungla"}])


# ---- presets


def _floor_ground(ground, half=20.0):
    """One footstep zone over a level stand-in's floor (40 x 40, its top at y = 0.5)."""
    return footstep_zone("Ground", (0, 1.5, 0), (2 * half, 3, 2 * half), ground)


def soundscape(name):
    """The sound of a scene: music, ambience, emitters and ground. For the home scene and the levels'
    stand-ins (a 40 x 40 floor around the start, the player at the origin looking north); Level0 gives a
    starting point for its own generator."""
    if name == "Home":
        return [level_music("Home", volume=0.5), snapshot_fade("Normal", 2.0), ambient_bed("Birds", "Birds", 0.18)]
    if name == "Level0":
        return [level_music("Level0"), ambient_bed("Birds", "Birds", 0.25), bird_calls("Trees", (10, 4, 25), BIRD_CALLS),
                _floor_ground(GRASS)]
    if name == "Level1":
        return [level_music("Level1"), ambient_bed("Wind", "Wind", 0.3),
                bird_calls("Church", (-60, 10, 80), DISTANT_BELLS, max_wait=8, volume=0.7, min_pitch=0.9, max_pitch=1.05,
                           min_distance=40, max_distance=400),
                bird_calls("Cows", (14, 1.5, -12), COW_BELLS, max_wait=6, volume=0.5, min_pitch=0.9, max_pitch=1.1),
                _floor_ground(GRASS)]
    if name == "Level2":
        return [level_music("Level2"), ambient_bed("Air", "Wind", 0.12),
                # The music steps back while the player stands among the northern pillars.
                ambient_zone("Hush", (0, 1.5, 14), (24, 3, 10), inside=0.25, outside=0.55, fade_seconds=3),
                _floor_ground(WOOD)]
    if name == "Level3":
        return [level_music("Level3"), ambient_sphere("Dunes", "Sand", (0, 1, 0), radius=32, lerp_distance=16,
                                                      inside=0.45, outside=0.1),
                bird_calls("Flies", (-12, 1, -10), ["Fly"], max_wait=7, volume=0.35, min_pitch=0.8, max_pitch=1.2),
                _floor_ground(SAND)]
    if name == "Level4":
        return [level_music("Level4"), ambient_bed("Sand", "Sand", 0.2),
                cross_fade("NightSide", (0, 1.5, 12), (40, 3, 16), "Sand", "Night", volume_off=0.3, volume_on=0.4),
                bird_calls("Owl", (-10, 6, 18), NIGHT_CALLS, max_wait=8, volume=0.5),
                _floor_ground(SAND)]
    if name == "Level5":
        return [level_music("Level5"),
                *ambient_box("Meadow", "Insects", (0, 1.5, 0), (40, 3, 40),
                             [(0.35, (0, 0, 0), (6, 3, 6)), (0.05, (0, 0, 17), (40, 3, 4)),
                              (0.05, (0, 0, -17), (40, 3, 4))]),
                sound_prop("Bells", (9, 1.5, 0), (3, 3, 3), BELLS),
                _floor_ground(WOOD)]
    if name == "Level6":
        return [level_music("Level6"), ambient_sphere("Canopy", "Jungle", (0, 1, 0), radius=30, lerp_distance=12,
                                                      inside=0.5, outside=0.15),
                bird_calls("Frogs", (10, 1, 14), JUNGLE_CALLS, max_wait=5, volume=0.5),
                random_loop("Insects", (-14, 2, -6), INSECT_CALLS, volume=0.25),
                particle_carpet("Carpet", (0, 0.7, 6), (14, 0.2, 20)),
                _floor_ground(GRASS)]
    raise ValueError(f"no soundscape for {name}")
