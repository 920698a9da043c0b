// Slider value clamping, rounding and its value-changed event.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"

namespace eng {
namespace {

struct SliderTest : ::testing::Test {
  Engine engine;
  Slider& slider = engine.createObject("Slider").addComponent<Slider>();
  std::vector<float> fired;
  SliderTest() {
    slider.setMinValue(0.2f);
    slider.setMaxValue(0.8f);
    slider.onValueChanged.addListener([this](float v) { fired.push_back(v); });
  }
};

TEST_F(SliderTest, ClampsAndFiresOncePerRealChange) {
  EXPECT_FLOAT_EQ(slider.value(), 0.2f);  // the default 0 was clamped into the range
  slider.setValue(1.0f);                   // clamped to 0.8: a change
  slider.setValue(5.0f);                   // clamped to 0.8 again: no change
  slider.setValue(0.8f);
  slider.setValue(0.5f);
  slider.setValue(0.5f);
  slider.setValue(-1.0f);
  slider.setValue(std::nanf(""));          // refused
  EXPECT_EQ(fired, (std::vector<float>{0.8f, 0.5f, 0.2f}));
  EXPECT_FLOAT_EQ(slider.value(), 0.2f);

  slider.setValueWithoutNotify(0.6f);
  EXPECT_FLOAT_EQ(slider.value(), 0.6f);
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(SliderTest, RangeChangesReclampTheValue) {
  slider.setValue(0.7f);
  fired.clear();
  slider.setMaxValue(0.5f);
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  slider.setMaxValue(0.9f);  // widening leaves the value alone
  EXPECT_EQ(fired, (std::vector<float>{0.5f}));
  // A reversed range is taken between its two ends.
  slider.setMinValue(2.0f);
  EXPECT_FLOAT_EQ(slider.value(), 0.9f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.0f);
}

TEST_F(SliderTest, WholeNumbersRoundHalvesToEven) {
  slider.setMinValue(0);
  slider.setMaxValue(10);
  slider.setWholeNumbers(true);
  fired.clear();
  slider.setValue(2.5f);
  EXPECT_FLOAT_EQ(slider.value(), 2.0f);
  slider.setValue(2.4f);  // rounds to the same 2: no event
  slider.setValue(3.5f);
  EXPECT_EQ(fired, (std::vector<float>{2.0f, 4.0f}));
  slider.setNormalizedValue(0.77f);
  EXPECT_FLOAT_EQ(slider.value(), 8.0f);
}

}  // namespace
}  // namespace eng
