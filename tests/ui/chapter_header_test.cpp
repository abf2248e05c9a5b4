// A chapter header over its picture: its texts stand on a ground of the
// darkened face that runs the face's whole height and eases into the picture
// beside them, so no text sits on a box of its own.
#include "support.h"
#include "ui/home/chapter_section.h"
#include "ui/kit/face_button.h"
#include "ui/kit/face_cache.h"
#include "ui/kit/text.h"
#include "ui/theme/palette.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Placed {
    QString text;
    QRectF box;
};

TEST(ChapterHeader, TextsOverThePictureStandOnAGroundAsTallAsTheFace)
{
    kit::FaceCache::setCaching(false);
    for (Look look : {Look::children, Look::young}) {
        uitest::LookScope scope(look);
        const Sizes s = Sizes::current();
        std::unique_ptr<FaceButton> header(home::chapterHeader(s, 0, 26, false, nullptr));
        header->resize(700, header->sizeHint().height());
        std::vector<Placed> texts;
        kit::setTextObserver([&](const kit::DrawnText& t) {
            texts.push_back({t.text, t.transform.mapRect(t.box)});
            return false;
        });
        QImage bare(header->size(), QImage::Format_ARGB32_Premultiplied);
        bare.fill(Qt::black);
        header->render(&bare);
        kit::setTextObserver({});
        const QRectF face = QRectF(header->rect()).marginsRemoved(candyShadowRoom(s));
        ASSERT_GE(texts.size(), 3u);
        for (const Placed& t : texts) {
            if (t.text == QStringLiteral("1")) // the chapter's number has a white disc of its own
                continue;
            const int x = int(t.box.center().x());
            const QColor under = bare.pixelColor(x, int(t.box.center().y()));
            for (const qreal y : {face.top() + 6, face.bottom() - 6})
                EXPECT_LT(theme::contrastRatio(bare.pixelColor(x, int(y)), under), 1.1)
                    << uitest::lookName(look).toStdString() << " \"" << t.text.toStdString() << "\" at "
                    << y - face.top();
        }
    }
    kit::FaceCache::setCaching(true);
}

} // namespace
