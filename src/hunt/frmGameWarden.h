// The game warden's window: the picture of the offence, the penalty, "&Return".
#pragma once

#include "../forms/Form.h"

namespace qm {

class Program;

class frmGameWarden : public Form {
public:
    explicit frmGameWarden(Program& program);

    Image pctWarden;  // sized to the picture it is given
    Label lblMessage;
    Button cmdReturn{"&Return"};

    // Applies the penalty as the window loads, before the hunter sees it.
    void Form_Load();
    void cmdReturn_Click();
    void Form_CloseBox() { cmdReturn_Click(); }

private:
    Program& p_;
};

}  // namespace qm
