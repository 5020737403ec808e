<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th" sourcelanguage="en">
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Version %1 is available. Install it through your system&apos;s packages.</source>
        <translation type="unfinished">มีเวอร์ชัน %1 แล้ว โปรดติดตั้งผ่านแพ็กเกจของระบบ</translation>
    </message>
    <message>
        <source>Download page</source>
        <translation type="unfinished">หน้าดาวน์โหลด</translation>
    </message>
</context>
<context>
    <name>HalvoDezuXView</name>
    <message>
        <source>Flow</source>
        <translation type="unfinished">ไหล</translation>
    </message>
    <message>
        <source>RGB Spectrum</source>
        <translation type="unfinished">สเปกตรัม
RGB</translation>
    </message>
    <message>
        <source>Ripple</source>
        <translation type="unfinished">ระลอกคลื่น</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished">กะพริบ</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation type="unfinished">หายใจ</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation type="unfinished">คลื่น</translation>
    </message>
    <message>
        <source>FullLight</source>
        <translation type="unfinished">สว่างเต็ม</translation>
    </message>
    <message>
        <source>CopyColor</source>
        <translation type="unfinished">คัดลอกสี</translation>
    </message>
    <message>
        <source>Music_1</source>
        <translation type="unfinished">เสียง_1</translation>
    </message>
    <message>
        <source>Music_2</source>
        <translation type="unfinished">เสียง_2</translation>
    </message>
    <message>
        <source>Music_3</source>
        <translation type="unfinished">เสียง_3</translation>
    </message>
    <message>
        <source>Mobile_1</source>
        <translation type="unfinished">มือถือ_1</translation>
    </message>
    <message>
        <source>Mobile_2</source>
        <translation type="unfinished">มือถือ_2</translation>
    </message>
    <message>
        <source>Mobile_3</source>
        <translation type="unfinished">มือถือ_3</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished">อุณหภูมิ</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation type="unfinished">ไขว้</translation>
    </message>
    <message>
        <source>Q.V</source>
        <translation type="unfinished">QV</translation>
    </message>
    <message>
        <source>Shooting Start</source>
        <translation type="unfinished">ดาวตก</translation>
    </message>
    <message>
        <source>Black Hole</source>
        <translation type="unfinished">หลุมดำ</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation type="unfinished">แสงเหนือ</translation>
    </message>
    <message>
        <source>Q5 RGB Sync</source>
        <translation type="unfinished">ซิงค์ RGB Q5</translation>
    </message>
    <message>
        <source>Twinkle</source>
        <translation type="unfinished">ระยิบระยับ</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation type="unfinished">เกมมิ่ง</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation type="unfinished">สภาพอากาศ</translation>
    </message>
    <message>
        <source>Firefly</source>
        <translation type="unfinished">หิ่งห้อย</translation>
    </message>
    <message>
        <source>Heartbeat</source>
        <translation type="unfinished">หัวใจเต้น</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation type="unfinished">ซ้อน</translation>
    </message>
    <message>
        <source>Roundabout</source>
        <translation type="unfinished">วนรอบ</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation type="unfinished">หมุนวน</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation type="unfinished">RGB</translation>
    </message>
    <message>
        <source>Single</source>
        <translation type="unfinished">สีเดียว</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished">ปิด</translation>
    </message>
    <message>
        <source>Extreme</source>
        <translation type="unfinished">เร็วสุด</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished">เร็ว</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished">ปกติ</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished">ช้า</translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished">เสร็จ</translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished">ค่าเดิม</translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished">สี</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">ความสว่าง LED</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished">ประสิทธิภาพ</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished">เงียบ</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation type="unfinished">ประสิทธิ-
ภาพ</translation>
    </message>
    <message>
        <source>PWM</source>
        <translation type="unfinished">PWM</translation>
    </message>
    <message>
        <source>Light Mode</source>
        <translation type="unfinished">โหมดไฟ</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation type="unfinished">โหมดสี</translation>
    </message>
    <message>
        <source>Light Speed</source>
        <translation type="unfinished">ความเร็วไฟ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">ตกลง</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">ยกเลิก</translation>
    </message>
</context>
<context>
    <name>HalvoRGBFanView</name>
    <message>
        <source>Blink</source>
        <translation type="unfinished">กะพริบ</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation type="unfinished">ประสิทธิ-
ภาพ</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished">เงียบ</translation>
    </message>
    <message>
        <source>FAN MODE</source>
        <translation type="unfinished">โหมดพัดลม</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished">ประสิทธิภาพ</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">ความสว่าง LED</translation>
    </message>
    <message>
        <source>FAN</source>
        <translation type="unfinished">พัดลม</translation>
    </message>
</context>
<context>
    <name>JoinelDezuView</name>
    <message>
        <source>Joinel Zora</source>
        <translation type="unfinished">Joinel Zora</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation type="unfinished">RGB</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation type="unfinished">แฟลช</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished">กะพริบ</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">ความสว่าง LED</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>PROFILE</source>
        <translation type="unfinished">โปรไฟล์</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0001</source>
        <translation type="unfinished">ไม่พบตัวควบคุมพัดลม โปรดตรวจสอบว่าได้เชื่อมต่อตัวควบคุมพัดลมแล้ว</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0002</source>
        <translation type="unfinished">หมายเลขตัวควบคุมพัดลมซ้ำกัน โปรดตั้งหมายเลขตัวควบคุมพัดลมใหม่</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0003</source>
        <translation type="unfinished">หมายเลขตัวควบคุมพัดลมซ้ำกัน โปรดตั้งหมายเลขตัวควบคุมพัดลมใหม่</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0004</source>
        <translation type="unfinished">หมายเลขตัวควบคุมพัดลมซ้ำกัน โปรดตั้งหมายเลขตัวควบคุมพัดลมใหม่</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0005</source>
        <translation type="unfinished">หมายเลขตัวควบคุมพัดลมซ้ำกัน โปรดตั้งหมายเลขตัวควบคุมพัดลมใหม่</translation>
    </message>
    <message>
        <source>Error_Code_S_0x0002</source>
        <translation type="unfinished">เกิดข้อผิดพลาดของซอฟต์แวร์</translation>
    </message>
    <message>
        <source>Copyright © Prismora contributors. All rights reserved.</source>
        <translation type="unfinished">ลิขสิทธิ์ © ผู้ร่วมพัฒนา Prismora สงวนลิขสิทธิ์</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation type="unfinished">ที่อยู่ IP</translation>
    </message>
    <message>
        <source>TEMP</source>
        <translation type="unfinished">อุณหภูมิ</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation type="unfinished">บันทึก</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation type="unfinished">รหัสข้อผิดพลาด</translation>
    </message>
    <message>
        <source>en</source>
        <translation type="unfinished">English</translation>
    </message>
    <message>
        <source>tc</source>
        <translation type="unfinished">正體中文</translation>
    </message>
    <message>
        <source>cn</source>
        <translation type="unfinished">簡體中文</translation>
    </message>
    <message>
        <source>de</source>
        <translation type="unfinished">Deutsch</translation>
    </message>
    <message>
        <source>fr</source>
        <translation type="unfinished">Français</translation>
    </message>
    <message>
        <source>jp</source>
        <translation type="unfinished">日本語</translation>
    </message>
    <message>
        <source>th</source>
        <translation type="unfinished">ไทย</translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished">รหัสผ่าน</translation>
    </message>
    <message>
        <source>No sensor was found.</source>
        <translation type="unfinished">ไม่พบเซ็นเซอร์</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation type="unfinished">เซ็นเซอร์</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0006</source>
        <translation type="unfinished">ตัวควบคุมพัดลมเชื่อมต่ออยู่ แต่ผู้ใช้นี้ไม่มีสิทธิ์เปิดใช้งาน โปรดติดตั้งกฎการเข้าถึงอุปกรณ์ (ดู &quot;Device access&quot; ใน README) แล้วเสียบใหม่อีกครั้ง</translation>
    </message>
</context>
<context>
    <name>QVAccountLogin</name>
    <message>
        <source>Log into Prismora</source>
        <translation type="unfinished">เข้าสู่ระบบ Prismora</translation>
    </message>
    <message>
        <source>Please login to use voice assistant service. (Aamzon Alexa)&lt;Br&gt;Voice assistant will be able to control your &lt;Br&gt;Quovane Prismora devices.</source>
        <translation type="unfinished">โปรดเข้าสู่ระบบเพื่อใช้บริการผู้ช่วยเสียง (Aamzon Alexa)&lt;Br&gt;ผู้ช่วยเสียงจะควบคุม&lt;Br&gt;อุปกรณ์ Quovane Prismora ของคุณได้</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation type="unfinished">บัญชี:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished">รหัสผ่าน:</translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished">เข้าสู่ระบบ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">ยกเลิก</translation>
    </message>
    <message>
        <source>New to Prismora? Sign up now</source>
        <translation type="unfinished">ใหม่กับ Prismora? สมัครเลย</translation>
    </message>
    <message>
        <source>Please activate account via your e-mail.</source>
        <translation type="unfinished">โปรดเปิดใช้งานบัญชีผ่านอีเมลของคุณ</translation>
    </message>
    <message>
        <source>Incorrect account or password</source>
        <translation type="unfinished">บัญชีหรือรหัสผ่านไม่ถูกต้อง</translation>
    </message>
    <message>
        <source>Account does not exist</source>
        <translation type="unfinished">ไม่มีบัญชีนี้</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation type="unfinished">เข้าสู่ระบบไม่สำเร็จ</translation>
    </message>
    <message>
        <source>Account or Password is empty</source>
        <translation type="unfinished">บัญชีหรือรหัสผ่านว่างเปล่า</translation>
    </message>
    <message>
        <source>Login Success, closed automatically in two seconds</source>
        <translation type="unfinished">เข้าสู่ระบบสำเร็จ จะปิดเองใน 2 วินาที</translation>
    </message>
</context>
<context>
    <name>QvHalvoRainbow</name>
    <message>
        <source>IP Address</source>
        <translation type="unfinished">IP Address</translation>
    </message>
</context>
<context>
    <name>RainbowFan</name>
    <message>
        <source>RGB</source>
        <translation type="unfinished">RGB</translation>
    </message>
    <message>
        <source>Single</source>
        <translation type="unfinished">สีเดียว</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished">ปิด</translation>
    </message>
    <message>
        <source>So Fast</source>
        <translation type="unfinished">เร็วสุด</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished">เร็ว</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished">ปกติ</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished">ช้า</translation>
    </message>
    <message>
        <source>Snake</source>
        <translation type="unfinished">ไหล</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation type="unfinished">สเปกตรัม
RGB</translation>
    </message>
    <message>
        <source>Radar</source>
        <translation type="unfinished">ระลอกคลื่น</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished">กะพริบ</translation>
    </message>
    <message>
        <source>Breath</source>
        <translation type="unfinished">หายใจ</translation>
    </message>
    <message>
        <source>Whirl</source>
        <translation type="unfinished">คลื่น</translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished">สว่างเต็ม</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished">คัดลอกสี</translation>
    </message>
    <message>
        <source>Music_1</source>
        <translation type="unfinished">เสียง_1</translation>
    </message>
    <message>
        <source>Music_2</source>
        <translation type="unfinished">เสียง_2</translation>
    </message>
    <message>
        <source>Music_3</source>
        <translation type="unfinished">เสียง_3</translation>
    </message>
    <message>
        <source>Mobile_1</source>
        <translation type="unfinished">มือถือ_1</translation>
    </message>
    <message>
        <source>Mobile_2</source>
        <translation type="unfinished">มือถือ_2</translation>
    </message>
    <message>
        <source>Mobile_3</source>
        <translation type="unfinished">มือถือ_3</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished">อุณหภูมิ</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation type="unfinished">ไขว้</translation>
    </message>
    <message>
        <source>Q.V</source>
        <translation type="unfinished">QV</translation>
    </message>
    <message>
        <source>Shooting Start</source>
        <translation type="unfinished">ดาวตก</translation>
    </message>
    <message>
        <source>Black Hole</source>
        <translation type="unfinished">หลุมดำ</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation type="unfinished">แสงเหนือ</translation>
    </message>
    <message>
        <source>Q5 RGB Sync</source>
        <translation type="unfinished">ซิงค์ RGB Q5</translation>
    </message>
    <message>
        <source>Twinkle</source>
        <translation type="unfinished">ระยิบระยับ</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation type="unfinished">เกมมิ่ง</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation type="unfinished">สภาพอากาศ</translation>
    </message>
    <message>
        <source>Firefly</source>
        <translation type="unfinished">หิ่งห้อย</translation>
    </message>
    <message>
        <source>Heartbeat</source>
        <translation type="unfinished">หัวใจเต้น</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation type="unfinished">ซ้อน</translation>
    </message>
    <message>
        <source>Roundabout</source>
        <translation type="unfinished">วนรอบ</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation type="unfinished">หมุนวน</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation type="unfinished">ประสิทธิ-
ภาพ</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished">เงียบ</translation>
    </message>
    <message>
        <source>PWM</source>
        <translation type="unfinished">PWM</translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished">เสร็จ</translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished">ค่าเดิม</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">ความสว่าง LED</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished">ประสิทธิภาพ</translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished">สี</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation type="unfinished">โหมดสี</translation>
    </message>
    <message>
        <source>Light Mode</source>
        <translation type="unfinished">โหมดไฟ</translation>
    </message>
    <message>
        <source>Light Speed</source>
        <translation type="unfinished">ความเร็วไฟ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">ตกลง</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">ยกเลิก</translation>
    </message>
    <message>
        <source>Error_Code_S_0x0010</source>
        <translation type="unfinished">ไม่สามารถรับสัญญาณเสียงขาออกได้ โปรดตรวจสอบว่าเอาต์พุตเสียงถูกใช้งานอยู่หรือไม่</translation>
    </message>
    <message>
        <source>FAN</source>
        <translation type="unfinished">พัดลม</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished">ไม่ทราบ</translation>
    </message>
</context>
</TS>
