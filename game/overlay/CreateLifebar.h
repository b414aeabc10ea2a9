#pragma once
// Floating lifebars under "Canvas/Lifebars" (the LifebarManager node).

namespace game {

class Lifebar;
class LifebarTarget;

// A floating lifebar for a character: instantiated from Lifebar::TemplatePath under
// "Canvas/Lifebars", following the character's node at its height, both fills drawn, and
// registered with GM.OnUpdate. The caller keeps the bar and takes its hurtTextBox as its own.
// Null when there is no "Canvas/Lifebars" or the template is missing.
Lifebar* CreateLifebar(LifebarTarget& character);

}  // namespace game
