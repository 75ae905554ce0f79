#pragma once
// TransformListener: told at once of every change to one transform (its position, rotation,
// scale or parent), for a system that keeps something worked out from many transforms and
// must learn which of them changed without looking at all of them. Several listeners may
// listen to one transform; each listens to at most one.
//
// Only the transform's own changes are reported: a moving parent changes its children's world
// pose without a word to their listeners, so a listener of a transform that has a parent has
// to look at it again itself.
namespace engine {

class Transform;

class TransformListener {
 public:
  TransformListener() = default;
  TransformListener(const TransformListener&) = delete;
  TransformListener& operator=(const TransformListener&) = delete;
  virtual ~TransformListener() { Stop(); }

  // Listens to `t` from now on (and to nothing else).
  void Listen(Transform& t);
  void Stop();
  Transform* listened() const { return transform_; }

  // Called from within the change, after it is made. It may stop this listener; it must not
  // change the transform again.
  virtual void TransformChanged(Transform& t) = 0;

 private:
  friend class Transform;
  Transform* transform_ = nullptr;
  TransformListener* next_ = nullptr;  // the transform's next listener
};

}  // namespace engine
