#pragma once
// The objects of one kind alive in the process, newest first. Each run's services make one
// of every per-run piece (its trace, its random source, its mixer ...), and that piece's
// functions work with the newest alive, so that a test may make a second run beside the
// first. Any of them may go first: the chain stays whole.
//
// The chain is a variable of the piece's own source file, so its state stays in that piece's
// library; the template keeps no state of its own.

namespace gn::alive {

template <class T>
class AliveChain {
 public:
  AliveChain() = default;
  AliveChain(const AliveChain&) = delete;
  AliveChain& operator=(const AliveChain&) = delete;

  /// An object's place in the chain, a member of it: made with it, it is the newest alive;
  /// gone with it, it leaves the chain wherever it stands in it.
  class Link {
   public:
    Link(AliveChain& chain, T& owner) : chain_(chain), owner_(owner), previous_(chain.newest_) {
      chain.newest_ = this;
    }
    ~Link() {
      if (chain_.newest_ == this) {
        chain_.newest_ = previous_;
        return;
      }
      for (Link* later = chain_.newest_; later != nullptr; later = later->previous_) {
        if (later->previous_ == this) later->previous_ = previous_;
      }
    }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

   private:
    friend class AliveChain;
    AliveChain& chain_;
    T& owner_;
    Link* previous_;
  };

  /// While it lives, `owner` is the one `newest` answers, newest or not: for an object that,
  /// as it goes, lets go of what is its own through the functions that work with the newest.
  class Foremost {
   public:
    Foremost(AliveChain& chain, T& owner) : chain_(chain), before_(chain.foremost_) {
      chain.foremost_ = &owner;
    }
    ~Foremost() { chain_.foremost_ = before_; }
    Foremost(const Foremost&) = delete;
    Foremost& operator=(const Foremost&) = delete;

   private:
    AliveChain& chain_;
    T* before_;
  };

  /// The newest alive, or null when none is.
  [[nodiscard]] T* newest() const {
    if (foremost_ != nullptr) return foremost_;
    return newest_ != nullptr ? &newest_->owner_ : nullptr;
  }

 private:
  Link* newest_ = nullptr;
  T* foremost_ = nullptr;
};

}  // namespace gn::alive
