#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Node.h"

// Shows a line on the screen while the save store holds changes it could not write (a full
// or failing disk): the game plays on in memory, and the player knows that quitting now
// loses them. The line goes once every change is written again.
class SaveNotice : public engine::Component {
 public:
  static constexpr const char* kText = "Saving fails: new progress is lost if you quit";

  // Set in the scene: the node of the line, shown and hidden.
  engine::Ref<engine::Node> line;

  bool shown() const { return line && line->activeSelf(); }

 protected:
  void OnStart() override { Show(); }
  void OnUpdate() override { Show(); }

 private:
  void Show();
};
