#pragma once
// The application's hint pause: how long the mouse rests on a control before its hint shows.
// Qt keeps it as the style's tool-tip wake-up delay; setting it installs, once, a thin proxy of
// the application's style that answers the chosen delay and leaves everything else to the
// style it wraps.

namespace zel {

// The pause in milliseconds now in force.
int ApplicationHintPause();
// Sets the pause (0: hints show at once); a negative value is taken as 0.
void SetApplicationHintPause(int ms);

} // namespace zel
