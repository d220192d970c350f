#pragma once

#include <functional>
#include <vector>

#include <QObject>

class QTimer;
class QWidget;

namespace tarvolix {

// What the window is doing between the events it waits for.
enum class Activity {
  kMenu,      // the menu panel, no game under way
  kPlaying,   // a game played
  kWatching,  // a replay watched in the field
  kEnding,    // --replay is over: the program ends once its last box is answered
};

// The window's mode in one value: what it is doing, whether that is paused,
// whether a message box holds the window and whether a tick runs. They nest:
// a box can open at the menu (the exit question, a load error), inside a
// tick in play (the level end, a new high score) and while a replay is
// watched; the GAME OVER wait runs inside a tick; play and a replay can be
// paused. Every part asks here instead of reading the frame timer, the pause
// or the open boxes itself.
//
// The frame timer follows the mode: it runs while a game is played or a
// replay watched, and not paused.
class WindowMode : public QObject {
 public:
  using ChangeHook = std::function<void()>;

  // Follows the boxes that block the window. The window and the frame timer
  // must outlive this.
  WindowMode(QWidget& window, QTimer& ticks);

  // Runs after every change, in the order added.
  void OnChanged(ChangeHook hook);

  Activity Doing() const { return activity_; }
  bool Paused() const { return paused_; }
  bool BoxOpen() const { return box_open_; }
  bool TickRunning() const { return tick_running_; }
  bool Watching() const { return activity_ == Activity::kWatching; }

  // At the menu with no box open: Play, Exit and the pads' buttons there.
  bool AtMenu() const { return activity_ == Activity::kMenu && !box_open_; }
  // In play or a replay, running, between two ticks and with no box open.
  bool MayPause() const;
  // A game runs and nothing holds its ticks: they read the pads, which
  // otherwise are read on their own.
  bool TicksReadPads() const { return activity_ == Activity::kPlaying && !paused_ && !box_open_; }

  // The transitions. Play and Watch leave the menu, BackToMenu returns to
  // it from either; End is final.
  void Play();
  void Watch();
  void BackToMenu();
  void End();
  // Only between two ticks, with no box open: see MayPause.
  void Pause();
  void GoOn();

  // Marks one run of the tick handler, the waits inside it included.
  class Tick {
   public:
    explicit Tick(WindowMode& mode);
    ~Tick();
    Tick(const Tick&) = delete;
    Tick& operator=(const Tick&) = delete;

   private:
    WindowMode& mode_;
  };

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetActivity(Activity activity);
  // Starts or stops the frame timer as the activity and the pause want it.
  void RunTicksAsDoing();
  void Changed();

  QWidget& window_;
  QTimer& ticks_;
  Activity activity_ = Activity::kMenu;
  bool paused_ = false;
  bool box_open_ = false;
  bool tick_running_ = false;
  std::vector<ChangeHook> hooks_;
};

}  // namespace tarvolix
