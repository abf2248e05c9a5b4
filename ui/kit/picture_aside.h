// A fresh picture made on a worker thread for a drawing made ahead. Only memory work goes there, a cleared
// picture or a copy of a kept one: the system maps a fresh picture's pages in as they are first touched,
// which on a dense screen costs a frame's time or more, and that work touches nothing else the GUI thread
// uses. The GUI thread never waits for it: a step that finds it not made yet runs again later.
#pragma once

#include <QImage>
#include <QSize>

#include <functional>
#include <memory>

namespace kit {

class PictureAside {
  public:
    // Asks the worker for the picture `make` returns; a picture asked for before is let go.
    void start(const std::function<QImage()>& make);
    // The picture, once it is made, handed over once; a null picture until then. While nothing on screen
    // moves (kit::DrawAhead is hurried: a screen waits to come in till its drawing is done) it is made
    // here rather than waited for: the worker's turn may be long in coming on a busy machine.
    QImage take();
    // Whether a picture is asked for and not taken yet.
    bool pending() const { return m_job != nullptr; }
    void reset()
    {
        m_job.reset();
        m_make = {};
    }

    // A transparent picture of `pixels` at pixel ratio `scale`, on memory a large picture before it left
    // where some holds it (kit::PictureMemory), whose pages are mapped in already.
    static QImage blank(QSize pixels, qreal scale);

  private:
    struct Job;
    std::shared_ptr<Job> m_job; // the worker's share goes when the worker is done with it
    std::function<QImage()> m_make;
};

} // namespace kit
