#pragma once
// ImageSelecter: a picture that carries words (a banner, a labelled icon) in two versions;
// when it first starts it shows the one of the current language.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Kestrow::UI {

class ImageSelecter : public engine::Component {
 public:
  engine::Handle<engine::Image> targetImage;  // this object's own image when unset
  std::string imageTR;   // sprite of the Turkish version
  std::string imageEng;  // sprite of the English version

  static void DeclareFields(engine::Fields<ImageSelecter>& f) {
    f.Add("targetImage", &ImageSelecter::targetImage);
    f.Add("imageTR", &ImageSelecter::imageTR);
    f.Add("imageEng", &ImageSelecter::imageEng);
  }

  void Start() override;
  void Validate(std::vector<std::string>& problems) const override {
    if (imageTR.empty() || imageEng.empty()) problems.push_back("an ImageSelecter needs both imageTR and imageEng");
  }
};

}  // namespace Kestrow::UI
