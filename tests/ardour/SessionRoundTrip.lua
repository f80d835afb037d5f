-- A session in Ardour's headless Lua tool, in two processes as a user's two
-- sittings would be:
--   ardour7-lua SessionRoundTrip.lua create <session folder>
--     a stereo track with Corvel-One on it, a few parameters set, playback, save;
--   ardour7-lua SessionRoundTrip.lua reopen <session folder>
--     the saved session loaded afresh, the plug-in found with those values.
-- Any failed assertion ends the tool with a non-zero status.

local mode, folder = arg[1], arg[2]
local snapshot = "corvel"
local pluginId = "ABCDEF019182FAEB48646D6B43727631"

-- Normalised values that each land on a step of their parameter, so the
-- plug-in hands back exactly what it was given.
local settings = {
    ["Input Gain"] = 0.75,  -- +6 dB
    ["Low Gain"] = 0.5,     -- 9 dB
    ["Comp Ratio"] = 1.0,   -- Limiter
    ["Comp Attack"] = 1.0,  -- Slow
    ["Makeup Gain"] = 0.25, -- -6 dB
}

-- Ardour numbers a plug-in's controls among its input parameters only.
local function controlIndices (plugin)
    local indices, control = {}, 0
    for i = 0, plugin:parameter_count () - 1 do
        if plugin:parameter_is_input (i) then
            indices[plugin:parameter_label (i)] = control
            control = control + 1
        end
    end
    return indices
end

local function play (seconds)
    Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
    sleep (seconds)
    assert (Session:transport_rolling (), "the transport does not roll")
    Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
    sleep (0.5)
    assert (Session:transport_sample () > 0, "playback did not move the playhead")
end

local function corvelOn (track)
    local processor = track:nth_plugin (0)
    assert (not processor:isnil (), "no plug-in on the track")
    local plugin = processor:to_insert ():plugin (0)
    assert (plugin:name () == "Corvel-One", "the track holds " .. plugin:name ())
    assert (plugin:unique_id () == pluginId, "class ID " .. plugin:unique_id ())
    return processor, plugin
end

assert (AudioEngine:set_backend ("None (Dummy)", "", ""), "no dummy audio backend")

if mode == "create" then
    assert (create_session (folder, snapshot, 48000), "cannot create the session")
    local tracks = Session:new_audio_track (2, 2, nil, 1, "Corvel", ARDOUR.PresentationInfo.max_order,
                                            ARDOUR.TrackMode.Normal, true)
    assert (tracks:size () == 1, "no stereo track")

    local processor = ARDOUR.LuaAPI.new_plugin (Session, "Corvel-One", ARDOUR.PluginType.VST3, "")
    assert (not processor:isnil (), "Ardour does not know Corvel-One")
    assert (tracks:front ():add_processor_by_index (processor, 0, nil, true) == 0, "cannot insert the plug-in")

    local _, plugin = corvelOn (tracks:front ())
    local indices = controlIndices (plugin)
    for name, value in pairs (settings) do
        assert (indices[name], "no parameter " .. name)
        assert (ARDOUR.LuaAPI.set_processor_param (processor, indices[name], value), "cannot set " .. name)
    end

    play (2)
    assert (Session:save_state ("", false, false, false, false, false) == 0, "cannot save the session")
    print ("created, played and saved " .. folder)
elseif mode == "reopen" then
    assert (load_session (folder, snapshot), "cannot load the session")
    local tracks = Session:get_tracks ():table ()
    assert (#tracks == 1, "expected one track, found " .. #tracks)

    local processor, plugin = corvelOn (tracks[1])
    local indices = controlIndices (plugin)
    for name, value in pairs (settings) do
        local restored = ARDOUR.LuaAPI.get_processor_param (processor, indices[name])
        assert (math.abs (restored - value) < 1e-6, name .. " came back as " .. restored .. ", not " .. value)
    end

    play (1)
    print ("reopened " .. folder .. " with every value restored")
else
    error ("usage: SessionRoundTrip.lua create|reopen <session folder>")
end
