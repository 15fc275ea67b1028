#pragma once
// The advertising layer of one run of the app: its settings, every advert made, the consent
// component, the answers on their way, and the stage those answers arrive on and the adverts'
// pages show on. The run's services (services/services.h) make one; a test that wants a fresh
// layer makes one of its own. While it lives it is the layer every SDK handle works with (the
// newest one alive, when a test makes a second); once it is gone, its answers still on their
// way find nothing to answer.

#include <memory>

#include "alive/alive_chain.h"

namespace gn {
class Stage;
}

namespace gn::ads {

struct AdLayer;

class Advertising {
 public:
  explicit Advertising(Stage& stage);
  /// Lets go of its adverts and takes its pages off the stage.
  ~Advertising();
  Advertising(const Advertising&) = delete;
  Advertising& operator=(const Advertising&) = delete;

  /// The layer in force, or null when no run has made one.
  [[nodiscard]] static Advertising* inForce();
  [[nodiscard]] AdLayer& layer() { return *layer_; }

 private:
  std::unique_ptr<AdLayer> layer_;
  // Last: out of the chain of those alive before the rest of it goes.
  alive::AliveChain<Advertising>::Link alive_;
};

}  // namespace gn::ads
