// Pictures made on a worker thread.
#include "ui/kit/picture_aside.h"

#include "ui/kit/draw_ahead.h"
#include "ui/kit/picture_memory.h"

#include <QThreadPool>
#include <atomic>

namespace kit {

struct PictureAside::Job {
    std::atomic<bool> ready = false;
    QImage image;
};

namespace {

// One thread: pictures come in the order asked for, and the worker never competes with itself.
QThreadPool& asideThread()
{
    static QThreadPool thread;
    thread.setMaxThreadCount(1);
    return thread;
}

} // namespace

void PictureAside::start(const std::function<QImage()>& make)
{
    auto job = std::make_shared<Job>();
    m_make = make;
    asideThread().start([job, make] {
        job->image = make();
        job->ready.store(true, std::memory_order_release);
    });
    m_job = std::move(job);
}

QImage PictureAside::take()
{
    if (!m_job)
        return {};
    const bool ready = m_job->ready.load(std::memory_order_acquire);
    if (!ready && !DrawAhead::shared().hurried())
        return {};
    QImage image = ready ? std::move(m_job->image) : m_make();
    reset();
    return image;
}

QImage PictureAside::blank(QSize pixels, qreal scale)
{
    QImage image = PictureMemory::picture(pixels, scale);
    image.fill(Qt::transparent);
    return image;
}

} // namespace kit
