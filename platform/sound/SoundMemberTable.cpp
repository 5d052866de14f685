/*
 * Keeps one constant table that ties each member number to its part of the control, a name and a
 * description, and finds entries in it by number. Lookups hand out pointers into the table itself,
 * which is built on first use and not changed afterwards, so callers may keep them.
 */
#include "platform/sound/SoundMemberTable.h"

namespace platform::sound {

const std::vector<SoundMember>& SoundMembers()
{
    using P = SoundPart;
    // C++ runs this initialisation once, even when several threads make the first call together.
    static const std::vector<SoundMember> table = {
        // Shared by both parts: what FileName, Mode and the errors speak of
        // follows Device.
        {P::Midi, 3, "Device", "0 the wave channels, 1 the MIDI device"},
        {P::Wave, 4, "FileName", "file of the current channel, or the MIDI file; a set loads it"},
        {P::Wave, 6, "ErrorText", "text of the error of the last command"},
        {P::Wave, 8, "ErrorCode", "number of the error of the last command, 0 for none"},
        // MIDI device.
        {P::Midi, 5, "Command", "MIDI command: 1 stop, 5 play"},
        {P::Midi, 12, "Mode", "\"playing\" while the file plays, else \"stopped\""},
        {P::Midi, 16, "MidiVolume", "MIDI volume, 0 to 65535"},
        {P::Midi, 18, "MidiVolumeWorks", "whether the MIDI volume member works"},
        // Wave channels.
        {P::Wave, 25, "WaveCommand",
         "wave command: 1 open the device, 2 before a new play, 3 play, 4 stop the channel, "
         "5 release its sound, 6 stop all, 7 close the device"},
        {P::Wave, 28, "OpenError", "error of the last opening of the device"},
        {P::Wave, 30, "Channel", "the current channel, 1 to 32"},
        {P::Wave, 32, "Status", "status of the current channel: 0 free, 1 playing"},
        {P::Wave, 33, "Frequency", "playing frequency in Hz, 100 to 100000; 0 the file's own rate"},
        {P::Wave, 34, "Pan", "pan in hundredths of a decibel, -10000 to 10000"},
        {P::Wave, 35, "Volume", "volume in hundredths of a decibel, -10000 to 0"},
        {P::Wave, 50, "ParentWindow", "the window the device is opened on"},
    };
    return table;
}

// The entries are grouped by part and not sorted by number, so the search goes through them in
// order. The first match wins, which means a number must stand in the table once. For example, 28
// finds OpenError, while 29 finds nothing and gives null.
const SoundMember* FindSoundMember(int number)
{
    for (const SoundMember& m : SoundMembers())
        if (m.number == number)
            return &m;
    return nullptr;
}

} // namespace platform::sound
