#pragma once
// A fixture for grid tests: a dialog window drawn in the 18-pixel "TAHOMA" font, with kinetic
// scrolling of grids switched off as the program's start-up does, and the way to show a grid in
// it with the keyboard focus.

#include "kit/font.h"
#include "kit/kit_settings.h"
#include "kit/window.h"
#include "kit/xbrowse.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

class GridDialogTest : public testing::Test {
protected:
    GridDialogTest() : m_dialog(new QDialog), m_window(m_dialog) {
        m_previousKinetic = kit::SETKINETIC(false);
        m_font = kit::TFont::New("TAHOMA", 0, -18);
        m_window.setFont(m_font);
    }
    ~GridDialogTest() override {
        m_font->End();
        kit::SETKINETIC(m_previousKinetic);
    }

    void show(const std::shared_ptr<kit::TXBrowse>& grid) {
        m_dialog->show();
        QApplication::setActiveWindow(m_dialog);
        grid->hWnd()->setFocus();
        QApplication::processEvents();
    }

    // Saves a rendering beside the test binary, for a person to look at.
    static void keepPicture(const QImage& image, const QString& name) {
        image.save(QCoreApplication::applicationDirPath() + "/" + name);
    }

    QDialog* m_dialog; // owned by m_window
    kit::TWindow m_window;
    kit::TFont* m_font;

private:
    bool m_previousKinetic;
};
