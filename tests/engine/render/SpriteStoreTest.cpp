// Sprites by path and by folder.

#include "engine/render/SpriteStore.h"
#include "tests/engine/render/RenderFixture.h"

namespace lh::test {
namespace {

TEST_F(RenderTest, FolderListsFramesByTheirNumbers) {
  // The names are written out of order. Sorted as text, 10 would come before 2, so the expected
  // list holds only for an order by number.
  for (const char* name : {"10", "2", "0", "1", "9"}) media.AddPicture(std::string("Textures/Walk/") + name, 8, 8, {1, 2, 3, 255});
  auto& store = *world->GetSystem<SpriteStore>();
  std::vector<std::string> names;
  for (const Sprite* s : store.Folder("Textures/Walk")) names.push_back(s->name);
  EXPECT_EQ(names, (std::vector<std::string>{"0", "1", "2", "9", "10"}));
  // A second request must return the same list object, not an equal copy.
  EXPECT_EQ(&store.Folder("Textures/Walk"), &store.Folder("Textures/Walk"));
}

TEST_F(RenderTest, FindKeepsOneSpritePerPathWithItsPictureSize) {
  media.AddPicture("Textures/Units/tall", 30, 70, {9, 9, 9, 255});
  auto& store = *world->GetSystem<SpriteStore>();
  const Sprite* first = store.Find("Textures/Units/tall");
  ASSERT_NE(first, nullptr);
  // The pointer itself must match, not just the sprite's contents.
  EXPECT_EQ(store.Find("Textures/Units/tall"), first);
  EXPECT_EQ(first->name, "tall");
  EXPECT_EQ(first->width, 30);
  EXPECT_EQ(first->height, 70);
  // A missing picture and a path that climbs out of the resource folder both give null rather than
  // throwing.
  EXPECT_EQ(store.Find("Textures/Units/missing"), nullptr);
  EXPECT_EQ(store.Find("../outside"), nullptr);
}

// A folder's frames give the sprites Find gives for folder + "/" + name, whether the name is the
// one seen before, another string with the same text, or a name the folder has no picture for.
TEST_F(RenderTest, FolderFramesGiveTheSpritesOfTheirPaths) {
  for (const char* name : {"0", "1"}) {
    media.AddPicture(std::string("Textures/Walk/") + name, 8, 8, {1, 2, 3, 255});
    media.AddPicture(std::string("Textures/Dead/") + name, 8, 8, {1, 2, 3, 255});
  }
  auto& store = *world->GetSystem<SpriteStore>();
  SpriteStore::FolderFrames& walk = store.Frames("Textures/Walk");
  EXPECT_EQ(&store.Frames("Textures/Walk"), &walk);
  SpriteStore::FolderFrames& dead = store.Frames("Textures/Dead");
  const std::string zero = "0";
  std::string one = "1";
  // The second round repeats the lookups with names already seen, which must give the same
  // answers, the null for 7 included.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(walk.Find(zero), store.Find("Textures/Walk/0"));
    EXPECT_EQ(walk.Find(one), store.Find("Textures/Walk/1"));
    EXPECT_EQ(dead.Find(zero), store.Find("Textures/Dead/0"));
    EXPECT_EQ(walk.Find(std::string("1")), store.Find("Textures/Walk/1")) << "the same text in another string";
    EXPECT_EQ(walk.Find("7"), nullptr);
  }
  // The string object is the same but its text is now 0; a lookup that went by the object alone
  // would still answer with the sprite of 1.
  one = "0";  // a name seen before now reads differently
  EXPECT_EQ(walk.Find(one), store.Find("Textures/Walk/0"));
}

TEST_F(RenderTest, SpriteRendererWithoutSizeDrawsThePictureAtItsPixelSize) {
  media.AddPicture("Textures/bar", 120, 10, {0, 0, 255, 255});
  Entity& root = AddRoot("Gameplay Root", "Default", 0);
  SpriteRenderer& bar = AddSprite(root, "Textures/bar", {0, 0});
  // No size was set, so the picture's own 120 x 10 counts: the right edge is at 60, between the
  // probes at 55 and 65.
  EXPECT_EQ(bar.DrawnSize(), (Vec2{120, 10}));
  Draw();
  EXPECT_EQ(At(640 + 55, 360), kBlue);
  EXPECT_EQ(At(640 + 65, 360), kBlack);
  // An explicit size replaces the picture's. Half of 20 is 10, so 55 is now dark and 5,5 is lit;
  // the flip must not move the sprite off its centre.
  bar.size = {20, 20};
  bar.flipX = true;
  Draw();
  EXPECT_EQ(At(640 + 55, 360), kBlack);
  EXPECT_EQ(At(640 + 5, 360 + 5), kBlue);
}

}  // namespace
}  // namespace lh::test
