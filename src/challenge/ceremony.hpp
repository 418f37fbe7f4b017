// The reward of a completed challenge: the cup ceremony with its picture show and, every seventh
// completion, the graduation certificate written line by line to music.
#pragma once

struct App;

namespace challenge {

// Counts the completed challenge; the first six completions each get a picture show (the
// celebration pictures and 75 scattered ones), the seventh the certificate. Ends with a clear
// screen; the caller resets the work area.
void cup_ceremony(App& app);
// The graduation certificate: the white sheet with its border of children, fruit and snacks,
// the text lines paced by the certificate music, the greeting and the pictures of the two
// children. It stays until the pupil clicks or presses a key. The cups start again from none.
void show_certificate(App& app);

}  // namespace challenge
